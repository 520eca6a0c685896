// The special days editor: lists the user's yearly special days and adds
// and deletes them. Every load also fills the special-day table that names
// the days (SpecialDayTable.h), so the list, the table and the file agree
// after each change.
#pragma once

#include "store/OpenCalendar.h"
#include "store/Rows.h"

#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qd::calendar {

class frmSpecialDays : public QWidget {
    Q_OBJECT
public:
    // Shows the editor over `owner`, reading the calendar `source` gives at
    // each of its events; an editor already open is read again and brought
    // to the front. Null when the special days could not be read (the user
    // has been told) or no calendar is open.
    static frmSpecialDays* open(QWidget* owner, store::OpenCalendar source);

    QListWidget* List1 = nullptr;
    QGroupBox* Frame1 = nullptr;  // "Add Special Day"
    QGroupBox* Frame2 = nullptr;  // "Month of the year"
    QListWidget* lstMonth = nullptr;
    QGroupBox* Frame3 = nullptr;  // "Day of the month"
    QListWidget* lstDay = nullptr;
    QLabel* Label1 = nullptr;     // "Name of the Special Day"
    QLineEdit* txtText = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

signals:
    // A special day was added or deleted; the special-day table holds the
    // new set, so whatever names days should be drawn again.
    void specialDaysChanged();

private:
    frmSpecialDays(QWidget* owner, store::OpenCalendar source);
    void buildAddFrame();
    // Lists the file's special days and loads the table from them; false
    // (after telling the user) when the file could not give them, or no
    // calendar is open.
    bool load();
    void addSpecialDay();
    void deleteSpecialDay();
    // After a write, or a refusal that may have met a changed file.
    void reloadOrClose();
    // The open calendar, for a write; StoreError when none is open.
    store::Database& calendarToWrite() const;

    store::OpenCalendar source_;
    std::vector<store::SpecialDay> listed_;  // the rows of List1, line by line
};

}  // namespace qd::calendar
