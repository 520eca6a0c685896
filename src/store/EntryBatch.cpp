#include "store/EntryBatch.h"

#include "shared/ProgramVariables.h"
#include "store/Database.h"
#include "store/Queries.h"
#include "store/SqliteFailure.h"

#include <SQLiteCpp/Transaction.h>

namespace qd::store {
namespace {

Placement addAppointment(Database& db, const BatchAppointment& entry)
{
    Recordset<Appointment> day(db, queries::appointmentsOnDay(entry.day));
    if (findByFormLocation(day, entry.slot))
        return Placement::SlotTaken;
    store::addAppointment(day, entry.day, entry.slot, entry.fields);
    return Placement::Added;
}

Placement addToDo(Database& db, const BatchToDo& entry)
{
    Recordset<ToDoItem> day(db, queries::toDosOnDay(entry.day));
    std::optional<int> row = entry.row;
    if (!row || *row < 0 || *row >= ToDoRows || findByFormLocation(day, *row))
        row = lowestFreeToDoRow(db, entry.day);
    if (!row)
        return Placement::DayFull;
    store::addToDo(day, entry.day, *row, entry.fields);
    return Placement::Added;
}

Placement addSpecialDay(Recordset<SpecialDay>& days, const BatchSpecialDay& entry)
{
    const bool present = days.findFirst([&entry](const SpecialDay& day) {
        return day.Month == entry.month && day.Day == entry.day && day.Text == entry.text;
    });
    if (present)
        return Placement::SpecialDayPresent;
    if (days.recordCount() >= ProgramVariables::SpecialDayCapacity)
        return Placement::SpecialDaysFull;
    SpecialDay& day = days.addNew();
    day.Month = entry.month;
    day.Day = entry.day;
    day.Text = entry.text;
    days.update();
    return Placement::Added;
}

}  // namespace

BatchOutcome addEntries(Database& db, const EntryBatch& batch, BatchMode mode, const BatchProgress& progress)
{
    BatchOutcome outcome;
    int done = 0;
    const auto step = [&] {
        if (progress)
            progress(++done, batch.size());
    };
    try {
        SQLite::Transaction transaction(db.sql());
        for (const BatchAppointment& entry : batch.appointments) {
            outcome.appointments.push_back(addAppointment(db, entry));
            step();
        }
        for (const BatchToDo& entry : batch.toDos) {
            outcome.toDos.push_back(addToDo(db, entry));
            step();
        }
        Recordset<SpecialDay> specialDays(db, queries::specialDaysInCalendarOrder());
        for (const BatchSpecialDay& entry : batch.specialDays) {
            outcome.specialDays.push_back(addSpecialDay(specialDays, entry));
            step();
        }
        if (mode == BatchMode::Write)
            transaction.commit();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
    return outcome;
}

}  // namespace qd::store
