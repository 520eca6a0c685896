// Adding, changing and deleting entries the way every writer must, so that
// Time always agrees with the slot or row and Details with the details text.
#pragma once

#include "store/Recordset.h"

#include <optional>

namespace qd::store {

// Start of appointment slot 0..28 on `day`: 6:00 a.m. + 30 minutes per slot.
Date slotStart(Date day, int slot);
// Sort time of to-do row 0..23 on `day`: one hour per row.
Date toDoRowTime(Date day, int row);

// The further slots the appointment covers, within its day: a span stored
// past the last slot ends there and a negative one covers none (only
// another tool stores either).
int coveredSlots(const Appointment& appointment);
// The last minute the appointment covers: 29 minutes into its last half-hour.
Date appointmentEnd(const Appointment& appointment);

struct AppointmentFields {
    QString text;
    int additionalTimePeriods = 0;
    bool strikethru = false;
    QString details;              // empty: Details false, the stored Memo kept
};

struct ToDoFields {
    QString text;
    bool completed = false;
    QString details;
};

// New entries are written at once; they join the end of the recordset.
void addAppointment(Recordset<Appointment>& rs, Date day, int slot, const AppointmentFields& fields);
void addToDo(Recordset<ToDoItem>& rs, Date day, int row, const ToDoFields& fields);

// Change the current entry; its day and slot stay.
void changeAppointment(Recordset<Appointment>& rs, const AppointmentFields& fields);
void changeToDo(Recordset<ToDoItem>& rs, const ToDoFields& fields);

// Strikes out the appointment in `slot` of the recordset's day, and nothing
// else of it; false when the day holds none there. StoreError
// ChangedElsewhere when the file no longer holds it as read.
bool strikeOutAt(Recordset<Appointment>& rs, int slot);

// Moves the current appointment to another slot of its day.
void moveAppointmentToSlot(Recordset<Appointment>& rs, int slot);

// Makes the entry in `formLocation` current; false when the day has none.
template <class Row>
bool findByFormLocation(Recordset<Row>& rs, int formLocation)
{
    return rs.findFirst([formLocation](const Row& row) { return row.FormLocation == formLocation; });
}

// Deletes the entry in `formLocation`, then moves to the first row.
template <class Row>
bool deleteAt(Recordset<Row>& rs, int formLocation)
{
    if (!findByFormLocation(rs, formLocation))
        return false;
    rs.deleteCurrent();
    rs.moveFirst();
    return true;
}

// The lowest to-do row of `day` that holds no item; nothing when all 24 do.
std::optional<int> lowestFreeToDoRow(Database& db, Date day);
// The same of a day's items read in time order, and any added after them.
std::optional<int> lowestFreeToDoRow(const std::vector<ToDoItem>& items);

// Moves the item in `row` of the recordset's day to row `targetRow` of
// `day`, not completed, with `fields` as its title and details. The new item
// and the removal are one transaction: the item is never lost between the
// two days nor left on both. On failure the recordset is read again, so it
// shows what the file holds.
void moveToDo(Recordset<ToDoItem>& items, int row, Date day, int targetRow, const ToDoFields& fields);

}  // namespace qd::store
