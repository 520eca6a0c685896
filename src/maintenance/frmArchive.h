// The archive window: old entries move out of the open calendar into an
// archive file. The file is chosen and a full copy written before the
// window shows; Proceed writes the archive afresh with only the entries
// before the chosen date, and after a second question deletes them from the
// open calendar.
#pragma once

#include "store/OpenCalendar.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QPushButton;

namespace qd::maintenance {

class frmArchive : public QWidget {
    Q_OBJECT
public:
    // Asks for the archive file, copies the calendar to it and shows the
    // window modally over `owner`. True when entries were archived and
    // deleted (vars().DataArchived is then set).
    static bool archive(const store::OpenCalendar& calendar, QWidget* owner);

    QGroupBox* Frame1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;  // the cut-off: entries before this day move
    QPushButton* cmdProceed = nullptr;
    QPushButton* cmdNeverMind = nullptr;

private:
    frmArchive(store::OpenCalendar calendar, QString archivePath, QWidget* owner);
    void proceed();
    // Runs one store step under the wait cursor and a progress box; false,
    // after telling the user, when it failed or was cancelled.
    template <class Step>
    bool runStep(const QString& label, Step step);

    store::OpenCalendar calendar_;
    QString ArchivePath;
    bool completed_ = false;
};

}  // namespace qd::maintenance
