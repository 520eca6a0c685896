// The file window: backing the calendar up, switching to another calendar,
// making a new blank one, the user's name and reminder settings, the
// archive, the special days, the last sync's result and quitting. Settings go through the settings
// holder of the main window, which tells the day view; files through the
// calendar the main window has open, asked for at each click.
#pragma once

#include "store/OpenCalendar.h"

#include <QWidget>


class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

namespace qd::store {
class Database;
class SettingsHolder;
}

namespace qd::maintenance {

class SyncControl;

class frmFile : public QWidget {
    Q_OBJECT
public:
    // Deleted when closed; shown modally by the caller.
    frmFile(store::SettingsHolder& settings, store::OpenCalendar calendar, QWidget* owner);
    // The running sync the sync's set-up window works on; none by default.
    void setSyncControl(SyncControl* control) { syncControl_ = control; }

    QGroupBox* Frame1 = nullptr;
    QLabel* lblDBname = nullptr;
    QPushButton* cmdBackUp = nullptr;
    QPushButton* cmdChangeName = nullptr;
    QPushButton* cmdChangeDB = nullptr;
    QPushButton* cmdToggleReminder = nullptr;
    QPushButton* cmdNewDB = nullptr;
    QPushButton* cmdArchive = nullptr;
    QPushButton* cmdSpecialDays = nullptr;
    QPushButton* cmdNeverMind = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* Label3 = nullptr;             // "Appointment Reminder  How many minutes early?"
    QLabel* lblReminderAdjust = nullptr;  // HScroll2's value
    QScrollBar* HScroll2 = nullptr;       // -60 (an hour early) .. 0 (on time)
    QLabel* Label1 = nullptr;             // "Time adjustment (hours)"
    QLabel* lblTimeAdjust = nullptr;      // HScroll1's value
    QScrollBar* HScroll1 = nullptr;       // hours -12 .. 12
    QLabel* Label2 = nullptr;
    QPushButton* cmdSync = nullptr;
    QLabel* lblSyncResult = nullptr;      // the last sync's time and result; hidden where the calendar does not sync
    QTimer* Timer1 = nullptr;             // 25 ms once: shows the stored settings

signals:
    // The user chose `path`, checked to be a calendar: every window closes
    // and the start-up runs on it.
    void calendarChosen(const QString& path);
    // The user confirmed Quit.
    void quitConfirmed();
    // The user asked for the special days editor (this window has closed).
    void specialDaysRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showStoredSettings();
    void showReminderSwitch();
    void showLastSync();
    void timeAdjustMoved(int hours);
    void reminderLeadMoved(int value);
    void settleLater();
    void saveScrollSettings();
    void toggleReminder();
    void backUp();
    void changeDatabase();
    void newDatabase();
    void changeUserName();
    void archive();
    void quit();
    void openSyncSetup();

    store::SettingsHolder& settings_;
    store::OpenCalendar calendar_;
    // A moved scroll bar is saved once it comes to rest, not at every step.
    QTimer* settleTimer_ = nullptr;
    SyncControl* syncControl_ = nullptr;
};

}  // namespace qd::maintenance
