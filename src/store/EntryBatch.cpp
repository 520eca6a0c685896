/*
 * Writes a batch of imported entries into the calendar in one transaction and reports a placement
 * for each. An entry whose object is known is first compared with what an earlier batch wrote for
 * it: place() looks up that record, checks by fingerprint whether the stored entry is still as
 * written, and then leaves it, changes it where it stands, or writes it anew and removes the old
 * one. LastDay keeps the current day's rows between additions and has to be forgotten whenever
 * rows change by another way. FreedPlaces collects what moved entries left behind, and a final
 * pass offers those places to entries that found no room.
 */
#include "store/EntryBatch.h"

#include "shared/ProgramVariables.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Queries.h"
#include "store/SqliteFailure.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <set>
#include <utility>

namespace qd::store {
namespace {

// A new entry's outcome, and where it now stands when it was added.
struct Placed {
    Placement placement = Placement::Added;
    // Filled in when `placement` is Added; the refusals leave it at its default.
    EntryKey key;
};

// What became of the entry an earlier batch wrote for an object.
enum class EntryState {
    AsWritten,
    ChangedSince,   // its place holds an entry changed since: the user's, never written over
    Gone,           // deleted or moved away
};

// Decides whether the earlier entry can be changed where it stands or has to move. A to-do's row
// is not compared, because addToDo() may have chosen another row than the batch asked for; with
// `anyDay` its day does not count either.
bool samePlace(const EntryKey& earlier, const EntryKey& wanted, bool anyDay)
{
    if (earlier.kind != wanted.kind)
        return false;
    switch (wanted.kind) {
    case EntryKind::Appointment: return earlier.date == wanted.date && earlier.formLocation == wanted.formLocation;
    case EntryKind::ToDo: return anyDay || earlier.date == wanted.date;   // in whatever row it stands
    case EntryKind::SpecialDay: return earlier.month == wanted.month && earlier.day == wanted.day;
    }
    return false;
}

// Looks the entry up by its slot or row alone, so a different entry that now stands there also
// counts as ChangedSince.
template <class Row>
EntryState stateOfRow(Database& db, Query<Row> day, const ImportedEntry& entry)
{
    Recordset<Row> rows(db, std::move(day));
    if (!findByFormLocation(rows, entry.key.formLocation))
        return EntryState::Gone;
    return fingerprintOf(rows.current()) == entry.fingerprint ? EntryState::AsWritten : EntryState::ChangedSince;
}

// Makes the special day written for the entry current; false when it is gone.
bool findWritten(Recordset<SpecialDay>& days, const ImportedEntry& entry)
{
    return days.findFirst([&entry](const SpecialDay& day) {
        return day.Month == entry.key.month && day.Day == entry.key.day
               && fingerprintOfSpecialDay(day.Text) == entry.fingerprint;
    });
}

EntryState stateOf(Database& db, const ImportedEntry& entry)
{
    switch (entry.key.kind) {
    case EntryKind::Appointment: return stateOfRow(db, queries::appointmentsOnDay(entry.key.date), entry);
    case EntryKind::ToDo: return stateOfRow(db, queries::toDosOnDay(entry.key.date), entry);
    case EntryKind::SpecialDay: {
        Recordset<SpecialDay> days(db, queries::specialDaysInCalendarOrder());
        // Several special days can share a date, so the exact text is looked for first. If the
        // batch wrote "Fair" on a date that now holds "Fair" and "Market", the entry is AsWritten;
        // with "Market" alone it is ChangedSince.
        if (findWritten(days, entry))
            return EntryState::AsWritten;
        const bool taken = days.findFirst([&entry](const SpecialDay& day) {
            return day.Month == entry.key.month && day.Day == entry.key.day;
        });
        return taken ? EntryState::ChangedSince : EntryState::Gone;
    }
    }
    return EntryState::Gone;
}

// Removes the entry as written; it was found so.
void removeEntry(Database& db, const ImportedEntry& entry)
{
    switch (entry.key.kind) {
    case EntryKind::Appointment: {
        Recordset<Appointment> day(db, queries::appointmentsOnDay(entry.key.date));
        deleteAt(day, entry.key.formLocation);
        break;
    }
    case EntryKind::ToDo: {
        Recordset<ToDoItem> day(db, queries::toDosOnDay(entry.key.date));
        deleteAt(day, entry.key.formLocation);
        break;
    }
    case EntryKind::SpecialDay: {
        Recordset<SpecialDay> days(db, queries::specialDaysInCalendarOrder());
        // Matched by text as well as date, so another special day on the same date is not the one
        // deleted.
        if (findWritten(days, entry))
            days.deleteCurrent();
        break;
    }
    }
}

// The entries of the day the batch last added to, read once for all of
// that day's new entries: a batch brings a day's entries one after the
// other. Forgotten whenever the batch changes or removes an entry another
// way.
class LastDay {
public:
    Recordset<Appointment>& appointments(Database& db, Date day)
    {
        return rows(appointments_, db, queries::appointmentsOnDay(day), day);
    }
    Recordset<ToDoItem>& toDos(Database& db, Date day) { return rows(toDos_, db, queries::toDosOnDay(day), day); }
    void forget()
    {
        // Both kinds go together, since a moved object may have changed from an appointment to a
        // to-do or back.
        appointments_.reset();
        toDos_.reset();
    }

private:
    template <class Row>
    struct Read {
        Date day;
        Recordset<Row> rows;
    };

    // Reads the day again only when none is held or the day differs. The returned reference is
    // good until forget() or a request for another day of the same kind replaces the recordset, so
    // take it afresh for each entry.
    template <class Row>
    static Recordset<Row>& rows(std::optional<Read<Row>>& read, Database& db, Query<Row> query, Date day)
    {
        if (!read || read->day != day.datePart())
            read.emplace(Read<Row>{day.datePart(), Recordset<Row>(db, std::move(query))});
        return read->rows;
    }

    std::optional<Read<Appointment>> appointments_;
    std::optional<Read<ToDoItem>> toDos_;
};

Placed addAppointment(Database& db, LastDay& lastDay, const BatchAppointment& entry)
{
    Recordset<Appointment>& day = lastDay.appointments(db, entry.day);
    // Entries added earlier in the batch have joined this recordset, so the second of two new
    // entries for one slot gets SlotTaken.
    if (findByFormLocation(day, entry.slot))
        return {Placement::SlotTaken, {}};
    store::addAppointment(day, entry.day, entry.slot, entry.fields);
    return {Placement::Added, {EntryKind::Appointment, entry.day.datePart(), entry.slot}};
}

Placed addToDo(Database& db, LastDay& lastDay, const BatchToDo& entry)
{
    Recordset<ToDoItem>& day = lastDay.toDos(db, entry.day);
    std::optional<int> row = entry.row;
    // The wanted row is a preference: when it is absent, outside the grid or occupied, the lowest
    // free one is used. With rows 0, 1 and 5 filled, an entry asking for 5 goes to row 2.
    if (!row || *row < 0 || *row >= ToDoRows || findByFormLocation(day, *row))
        row = lowestFreeToDoRow(day.rows());
    if (!row)
        return {Placement::DayFull, {}};
    store::addToDo(day, entry.day, *row, entry.fields);
    return {Placement::Added, {EntryKind::ToDo, entry.day.datePart(), *row}};
}

Placed addSpecialDay(Database& db, const BatchSpecialDay& entry)
{
    Recordset<SpecialDay> days(db, queries::specialDaysInCalendarOrder());
    const bool present = days.findFirst([&entry](const SpecialDay& day) {
        return day.Month == entry.month && day.Day == entry.day && day.Text == entry.text;
    });
    // Tested before the capacity, so a day already stored is reported as present even when the
    // list is full.
    if (present)
        return {Placement::SpecialDayPresent, {}};
    if (days.recordCount() >= ProgramVariables::SpecialDayCapacity)
        return {Placement::SpecialDaysFull, {}};
    SpecialDay& day = days.addNew();
    day.Month = entry.month;
    day.Day = entry.day;
    day.Text = entry.text;
    days.update();
    return {Placement::Added, {EntryKind::SpecialDay, {}, 0, entry.month, entry.day}};
}

// The result of the search is not looked at, so the entry must be known to exist: place() calls
// this after stateOf() has answered AsWritten, inside the same transaction.
void changeAt(Database& db, const EntryKey& key, const AppointmentFields& fields)
{
    Recordset<Appointment> day(db, queries::appointmentsOnDay(key.date));
    findByFormLocation(day, key.formLocation);
    changeAppointment(day, fields);
}

void changeAt(Database& db, const EntryKey& key, const ToDoFields& fields)
{
    Recordset<ToDoItem> day(db, queries::toDosOnDay(key.date));
    findByFormLocation(day, key.formLocation);
    changeToDo(day, fields);
}

// Appointment slots and to-do days whose entry an object took away when it
// moved, for the entries that found no room there before.
class FreedPlaces {
public:
    void note(const EntryKey& left)
    {
        if (left.kind == EntryKind::Appointment)
            slots_.insert({left.date.datePart().secondsSinceEpoch(), left.formLocation});
        else if (left.kind == EntryKind::ToDo)
            days_.insert(left.date.datePart().secondsSinceEpoch());
        else
            return;
        // Counts notes rather than distinct places, so it grows even when a set already holds the
        // place. Special days return before this, as they are limited by their total and not by a
        // place.
        ++noted_;
    }
    bool slot(const BatchAppointment& entry) const
    {
        return slots_.count({entry.day.datePart().secondsSinceEpoch(), entry.slot}) > 0;
    }
    bool day(const BatchToDo& entry) const { return days_.count(entry.day.datePart().secondsSinceEpoch()) > 0; }
    // How many places were noted so far.
    int noted() const { return noted_; }

private:
    std::set<std::pair<std::int64_t, int>> slots_;
    std::set<std::int64_t> days_;
    int noted_ = 0;
};

// One entry of the batch, as new or against what an earlier batch wrote
// for its object. `write` adds the entry as new; `change` gives the
// earlier entry the new contents where it stands.
template <class Write, class Change>
Placement place(Database& db, LastDay& lastDay, FreedPlaces& freed, const ObjectIdentity& object,
                const ImportedEntry& wanted, bool anyDay, Write write, Change change)
{
    // An entry without a known object has nothing to be compared with; it is added as new and not
    // remembered.
    std::optional<ImportedEntry> earlier = object.known() ? importedEntry(db, object) : std::nullopt;
    if (earlier) {
        // Changing or removing the earlier entry goes past the day read last.
        lastDay.forget();
        const bool stays = samePlace(earlier->key, wanted.key, anyDay);
        // Compares the batch with what the earlier batch wrote, not with the calendar; whether the
        // user has changed the stored entry is asked separately by stateOf().
        const bool sameInFile = stays && earlier->fingerprint == wanted.fingerprint;
        switch (stateOf(db, *earlier)) {
        case EntryState::ChangedSince:
            // The record of the earlier batch is not renewed, so its fingerprint goes on differing
            // from the user's version.
            return Placement::ChangedSince;
        case EntryState::AsWritten:
            if (sameInFile)
                return Placement::Unchanged;
            if (stays) {
                change(*earlier);
                // The earlier key is kept because `wanted` carries no row for a to-do, and an
                // undated one may stand on another day than the batch names.
                rememberImport(db, object, {earlier->key, wanted.fingerprint});
                return Placement::Updated;
            }
            break;   // the object moved: the entry is written anew, then the earlier one removed
        case EntryState::Gone:
            // With no earlier entry left to remove, the object is treated as new and reported as
            // Added.
            earlier.reset();
            break;
        }
    }
    // Written before the earlier entry is removed: if there is no room at the new place, the old
    // entry and its record both stay and the object is not lost.
    const Placed placed = write();
    if (placed.placement != Placement::Added)
        return placed.placement;
    if (earlier) {
        removeEntry(db, *earlier);
        freed.note(earlier->key);
        // removeEntry() works through a recordset of its own, so the rows kept here could still
        // show the removed entry and make its slot look taken.
        lastDay.forget();
    }
    // Remembers where the entry really went, including the row addToDo() picked, so that the next
    // batch can find it.
    if (object.known())
        rememberImport(db, object, {placed.key, wanted.fingerprint});
    return earlier ? Placement::Updated : Placement::Added;
}

Placement placeAppointment(Database& db, LastDay& lastDay, FreedPlaces& freed, const BatchAppointment& entry)
{
    const ImportedEntry wanted{{EntryKind::Appointment, entry.day.datePart(), entry.slot}, fingerprintOf(entry.fields)};
    return place(db, lastDay, freed, entry.object, wanted, false, [&] { return addAppointment(db, lastDay, entry); },
                 [&](const ImportedEntry& earlier) { changeAt(db, earlier.key, entry.fields); });
}

Placement placeToDo(Database& db, LastDay& lastDay, FreedPlaces& freed, const BatchToDo& entry)
{
    // The key has no row, since that is known only once the entry is placed; samePlace() does not
    // compare it.
    const ImportedEntry wanted{{EntryKind::ToDo, entry.day.datePart()}, fingerprintOf(entry.fields)};
    return place(db, lastDay, freed, entry.object, wanted, entry.undated, [&] { return addToDo(db, lastDay, entry); },
                 [&](const ImportedEntry& earlier) { changeAt(db, earlier.key, entry.fields); });
}

Placement placeSpecialDay(Database& db, LastDay& lastDay, FreedPlaces& freed, const BatchSpecialDay& entry)
{
    const ImportedEntry wanted{{EntryKind::SpecialDay, {}, 0, entry.month, entry.day}, fingerprintOfSpecialDay(entry.text)};
    return place(db, lastDay, freed, entry.object, wanted, false, [&] { return addSpecialDay(db, entry); },
                 [&](const ImportedEntry& earlier) {
                     Recordset<SpecialDay> days(db, queries::specialDaysInCalendarOrder());
                     // Makes the row current for edit() below. It matches the earlier text, so it
                     // has to run before the new text is set.
                     findWritten(days, earlier);
                     days.edit().Text = entry.text;
                     days.update();
                 });
}

// Entries left out for want of room where an object that moved left its
// place afterwards: each gets its try again, in the batch's order, until
// no more of them finds room.
void placeAgainWhereFreed(Database& db, const EntryBatch& batch, LastDay& lastDay, FreedPlaces& freed,
                          BatchOutcome& outcome)
{
    const auto skipped = [](const std::vector<Placement>& placements, Placement why) {
        return std::find(placements.begin(), placements.end(), why) != placements.end();
    };
    // A retry may free a further place, hence the rounds. Say A wants slot 6 held by B, B wants
    // slot 8 held by C, and C moves to slot 10: the first pass moves C, the first round here moves
    // B into 8, and the next puts A into 6. A round that notes nothing new ends the loop.
    int triedAt = 0;
    while (freed.noted() > triedAt) {
        triedAt = freed.noted();
        if (skipped(outcome.appointments, Placement::SlotTaken))
            batch.forEachAppointment([&](qsizetype i, const BatchAppointment& entry) {
                Placement& placement = outcome.appointments[std::size_t(i)];
                // A noted place may have been filled again since; addAppointment() checks the slot
                // itself, and the entry then simply stays SlotTaken.
                if (placement == Placement::SlotTaken && freed.slot(entry))
                    placement = placeAppointment(db, lastDay, freed, entry);
            });
        if (skipped(outcome.toDos, Placement::DayFull))
            batch.forEachToDo([&](qsizetype i, const BatchToDo& entry) {
                Placement& placement = outcome.toDos[std::size_t(i)];
                // placeToDo() asks for a free row again, so more waiting entries than freed rows
                // leave the rest at DayFull.
                if (placement == Placement::DayFull && freed.day(entry))
                    placement = placeToDo(db, lastDay, freed, entry);
            });
    }
}

}  // namespace

// Results are stored in visiting order, and the retry pass finds them by the batch's index, so the
// two must agree. With a mode other than Write everything is carried out the same way but never
// committed, which gives the outcome of the batch while the calendar keeps its contents.
BatchOutcome addEntries(Database& db, const EntryBatch& batch, BatchMode mode, const BatchProgress& progress)
{
    BatchOutcome outcome;
    outcome.appointments.reserve(std::size_t(batch.appointmentCount()));
    outcome.toDos.reserve(std::size_t(batch.toDoCount()));
    outcome.specialDays.reserve(std::size_t(batch.specialDayCount()));
    const int total = batch.size();
    int done = 0;
    // Counts entries of the first pass; retries for freed places are not reported, so `done` does
    // not exceed the entries visited.
    const auto step = [&] {
        if (progress)
            progress(++done, total);
    };
    try {
        SQLite::Transaction transaction(Connection::of(db));
        // Created inside the transaction, so a rollback takes a newly made table away too.
        createEntryIdentityTable(Connection::of(db));
        LastDay lastDay;
        FreedPlaces freed;
        batch.forEachAppointment([&](qsizetype, const BatchAppointment& entry) {
            outcome.appointments.push_back(placeAppointment(db, lastDay, freed, entry));
            step();
        });
        batch.forEachToDo([&](qsizetype, const BatchToDo& entry) {
            outcome.toDos.push_back(placeToDo(db, lastDay, freed, entry));
            step();
        });
        batch.forEachSpecialDay([&](qsizetype, const BatchSpecialDay& entry) {
            outcome.specialDays.push_back(placeSpecialDay(db, lastDay, freed, entry));
            step();
        });
        // Has to come after all entries had their first try, since an entry late in the batch may
        // free the place an early one wanted, and before the commit, so that retries belong to the
        // same transaction.
        placeAgainWhereFreed(db, batch, lastDay, freed, outcome);
        if (mode == BatchMode::Write)
            transaction.commit();
    } catch (const SQLite::Exception& e) {
        // The transaction is already rolled back here, so a failure part way keeps none of the
        // batch. Other exceptions, such as a StoreError for a refused title, pass through
        // unchanged with the same rollback.
        throw storeFailure(e);
    }
    return outcome;
}

}  // namespace qd::store
