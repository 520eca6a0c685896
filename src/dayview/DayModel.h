// The shown day: its appointments and to-do items as the file holds them,
// and the rows drawn for them. It is the one holder of the day's state: the
// day view draws its rows, the editors and the reminders ask it, and every
// write to the day goes through it, which then tells the view.
#pragma once

#include "shared/Date.h"
#include "store/DayRows.h"
#include "store/Entries.h"
#include "store/Recordset.h"

#include <QObject>

#include <memory>
#include <optional>

namespace qd::store {
class Database;
}

namespace qd::dayview {

class DayModel : public QObject {
    Q_OBJECT
public:
    explicit DayModel(QObject* parent = nullptr);
    ~DayModel() override;

    // Reads `day` from `db`. A StoreError leaves the model as it was.
    void read(store::Database& db, Date day);
    // Whether a day could be read yet; without it there is nothing to edit.
    bool isRead() const { return appointments_ != nullptr; }
    Date day() const { return day_; }

    const store::DayRows& rows() const { return rows_; }
    const store::SlotRow& slotRow(int slot) const { return rows_.slotRows[slot]; }
    const store::ToDoRow& toDoRow(int row) const { return rows_.toDoRows[row]; }
    // The start of slot 0..28 as its caption reads, "6:30a".
    QString slotTime(int slot) const;

    // The stored entry shown in the slot or row, made the current record.
    std::optional<store::Appointment> appointmentAt(int slot);
    std::optional<store::ToDoItem> toDoAt(int row);

    // The day's entries in time order, as read. Writes go through the calls below.
    store::Recordset<store::Appointment>& appointments() { return *appointments_; }
    store::Recordset<store::ToDoItem>& toDoItems() { return *toDos_; }

    // Each write reaches the file at once, then the rows are drawn again. A
    // write the file refuses throws StoreError and leaves the rows as they
    // were; an entry that is no longer where the day showed it is
    // ChangedElsewhere.
    void addAppointment(int slot, const store::AppointmentFields& fields);
    void changeAppointment(int slot, const store::AppointmentFields& fields);
    // The appointment in `slot` starts in `target`; the record stays current.
    void moveAppointment(int slot, int target);
    void deleteAppointment(int slot);
    // False when no appointment starts in `slot`.
    bool strikeOut(int slot);
    void addToDo(int row, const store::ToDoFields& fields);
    void changeToDo(int row, const store::ToDoFields& fields);
    void deleteToDo(int row);
    // The item in `row` moves to row `targetRow` of `day`. Refused, the
    // day's items are read again and the rows show what the file holds.
    void moveToDo(int row, Date day, int targetRow, const store::ToDoFields& fields);

signals:
    // The rows changed after a write (not after a read: a read is a new day).
    void rowsChanged();

private:
    void redraw();

    Date day_;
    std::unique_ptr<store::Recordset<store::Appointment>> appointments_;
    std::unique_ptr<store::Recordset<store::ToDoItem>> toDos_;
    store::DayRows rows_;
};

}  // namespace qd::dayview
