/*
 * Writes appointments and to-do items through recordsets and derives the fields that depend on
 * others: the time from the day and the slot or row, and Details from the details text. Adding and
 * changing take the same path: the title is checked, a row is opened with addNew() or edit(),
 * filled in and sent with update(). The change functions work on the current row, so the caller
 * has to position the recordset first. Moving a to-do item joins an add and a delete in one
 * transaction.
 */
#include "store/Entries.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/Queries.h"
#include "store/SqliteFailure.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>

namespace qd::store {
namespace {

// Invariant: Details says whether there is a details text. Saving without
// one leaves the older Memo in place, unread.
// The file's length check stops counting at a NUL, so a title holding one
// would slip any length past it.
void checkTitle(const QString& title)
{
    if (title.contains(QChar(0)))
        throw StoreError(QStringLiteral("a title may not hold a NUL character"));
}

template <class Row>
void writeDetails(Row& row, const QString& details)
{
    row.Details = !details.isEmpty();
    if (row.Details)
        row.Memo = details;
}

}  // namespace

// Slot 3 starts at 6:00 plus 90 minutes, which is 7:30. A clock time in `day` is dropped first;
// the slot is not range-checked here.
Date slotStart(Date day, int slot)
{
    return day.datePart().addHours(6).addMinutes(30 * slot);
}

Date toDoRowTime(Date day, int row)
{
    return day.datePart().addHours(row);
}

// With 28 as the last slot, an appointment in slot 27 stored with 5 further slots covers 1. The
// inner max keeps the upper bound at 0 or more for a slot past the grid, because std::clamp needs
// its bounds in order.
int coveredSlots(const Appointment& appointment)
{
    return std::clamp(appointment.additionaltimeperiods, 0, std::max(LastSlot - appointment.FormLocation, 0));
}

// From 9:00 with two further slots this adds 60 + 29 minutes and gives 10:29.
Date appointmentEnd(const Appointment& appointment)
{
    return appointment.time.addMinutes(30 * coveredSlots(appointment) + 29);
}

void addAppointment(Recordset<Appointment>& rs, Date day, int slot, const AppointmentFields& fields)
{
    // Checked before addNew(), so a refused title starts no new row.
    checkTitle(fields.text);
    Appointment& row = rs.addNew();
    row.FormLocation = slot;
    row.date = day.datePart();
    row.time = slotStart(day, slot);
    row.Text = fields.text;
    row.additionaltimeperiods = fields.additionalTimePeriods;
    row.Strikethru = fields.strikethru;
    writeDetails(row, fields.details);
    rs.update();
}

void addToDo(Recordset<ToDoItem>& rs, Date day, int row, const ToDoFields& fields)
{
    checkTitle(fields.text);
    ToDoItem& item = rs.addNew();
    item.FormLocation = row;
    item.date = day.datePart();
    item.time = toDoRowTime(day, row);
    item.Text = fields.text;
    writeDetails(item, fields.details);
    item.Completed = fields.completed;
    rs.update();
}

void changeAppointment(Recordset<Appointment>& rs, const AppointmentFields& fields)
{
    checkTitle(fields.text);
    Appointment& row = rs.edit();
    row.Text = fields.text;
    row.additionaltimeperiods = fields.additionalTimePeriods;
    row.Strikethru = fields.strikethru;
    writeDetails(row, fields.details);
    rs.update();
}

void changeToDo(Recordset<ToDoItem>& rs, const ToDoFields& fields)
{
    checkTitle(fields.text);
    ToDoItem& item = rs.edit();
    item.Text = fields.text;
    writeDetails(item, fields.details);
    item.Completed = fields.completed;
    rs.update();
}

bool strikeOutAt(Recordset<Appointment>& rs, int slot)
{
    if (!findByFormLocation(rs, slot))
        return false;
    rs.edit().Strikethru = true;
    rs.update();
    return true;
}

void moveAppointmentToSlot(Recordset<Appointment>& rs, int slot)
{
    Appointment& row = rs.edit();
    row.FormLocation = slot;
    // Time is the sort key of the day, so it has to follow the slot; the day itself comes from the
    // row and stays.
    row.time = slotStart(row.date, slot);
    rs.update();
}

std::optional<int> lowestFreeToDoRow(Database& db, Date day)
{
    return lowestFreeToDoRow(Recordset<ToDoItem>(db, queries::toDosOnDay(day)).rows());
}

std::optional<int> lowestFreeToDoRow(const std::vector<ToDoItem>& items)
{
    // Past this test there are at most 23 items, so the count below ends at 23 at the latest,
    // which is still a valid row.
    if (int(items.size()) > ToDoRows - 1)
        return std::nullopt;
    // In the order the file gives them: items added since joined the end.
    std::vector<const ToDoItem*> byTime;
    for (const ToDoItem& item : items)
        byTime.push_back(&item);
    std::stable_sort(byTime.begin(), byTime.end(), [](const ToDoItem* a, const ToDoItem* b) { return a->time < b->time; });
    // In time order, the item at position n is expected in row n, and the first one that is not
    // there marks the gap: rows 0, 1 and 3 give 2. This relies on times that agree with the rows
    // and on one item to a row.
    int counter = 0;
    for (const ToDoItem* item : byTime) {
        if (item->FormLocation != counter)
            break;
        ++counter;
    }
    return counter;
}

void moveToDo(Recordset<ToDoItem>& items, int row, Date day, int targetRow, const ToDoFields& fields)
{
    Database& db = items.database();
    try {
        // Rolls back in its destructor unless commit() was reached, so a throw below also undoes
        // the item just added. SQLite does not nest BEGIN, so the caller must not have a
        // transaction open.
        SQLite::Transaction move(Connection::of(db));
        Recordset<ToDoItem> target(db, queries::toDosOnDay(day));
        addToDo(target, day, targetRow, {fields.text, false, fields.details});
        if (!deleteAt(items, row))
            throw StoreError(QStringLiteral("the item is no longer stored in the calendar file"),
                             StoreError::Kind::ChangedElsewhere);
        move.commit();
    } catch (const SQLite::Exception& e) {
        // The transaction has been rolled back by the time a handler runs, so this reads the day
        // as it was before the move.
        items.refresh();
        throw storeFailure(e);
    } catch (const StoreError&) {
        items.refresh();
        throw;
    }
}

}  // namespace qd::store
