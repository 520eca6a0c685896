// The sync's set-up: the server's address, the user and password (the
// password goes to the desktop keyring, never to the file), the calendar
// to use from the server's list, a sync now, the last sync's result, and
// stopping the sync (every entry stays; only the sync's state goes).
#pragma once

#include "platform/CalendarSync.h"
#include "store/OpenCalendar.h"

#include <QFutureWatcher>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qd::maintenance {

class SyncControl;

class frmSyncSetup : public QWidget {
    Q_OBJECT
public:
    // Deleted when closed; shown modally by the caller. `control` is the
    // running sync of the main window; null: none runs (the file alone changes).
    frmSyncSetup(store::OpenCalendar calendar, SyncControl* control, QWidget* owner);

    QLineEdit* txtServer = nullptr;
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdFind = nullptr;
    QComboBox* cboCalendar = nullptr;
    QLabel* lblFound = nullptr;       // what the server said
    QPushButton* cmdKeep = nullptr;
    QPushButton* cmdSyncNow = nullptr;
    QLabel* lblLastSync = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdConflicts = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void buildControls();
    void showStoredSetUp();
    void showLastSync();
    void findCalendars();
    void showFound();
    void keepSetUp();
    void stopSyncing();

    store::OpenCalendar calendar_;
    SyncControl* control_;
    QFutureWatcher<platform::FoundCalendars> finding_;
    QTimer* refresh_ = nullptr;
};

}  // namespace qd::maintenance
