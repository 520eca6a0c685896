/*
 * Builds a picture of the calendar for the sync and writes single entries back. scanCalendar()
 * gathers the rows in short transactions, or after repeated disturbance in one, and scanOf() pairs
 * them with the records of the last sync: first by place, then by title for entries gone from
 * their place. What no record claims becomes `untracked`, indexed by title and by imported UID so
 * that takeMatch() and takeImported() can hand out each entry once. The hashes hold positions in
 * the scan's vectors, so those vectors must keep their order. placeEntry(), removeEntry() and
 * changeEntry() work on rows and do not update a scan.
 */
#include "sync/LocalEntries.h"

#include "shared/ProgramVariables.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/ReadTransaction.h"
#include "store/RowAccess.h"
#include "store/Recordset.h"

#include <QHash>

#include <iterator>

namespace qd::sync {
namespace {

using store::EntryKind;

// The leading letter keeps the kinds apart in one hash: slot 16 of day 36526 gives "a36526/16",
// while row 16 of the same day gives "t36526/16". Special days have no slot, so several of one
// date share a place, and lookups must allow for that.
QString placeOf(const store::EntryKey& key)
{
    switch (key.kind) {
    case EntryKind::Appointment: return QStringLiteral("a%1/%2").arg(key.date.wholeDay()).arg(key.formLocation);
    case EntryKind::ToDo: return QStringLiteral("t%1/%2").arg(key.date.wholeDay()).arg(key.formLocation);
    case EntryKind::SpecialDay: return QStringLiteral("s%1/%2").arg(key.month).arg(key.day);
    }
    return {};
}

template <class Row>
QString detailsOf(const Row& row)
{
    // Memo text in a row whose Details flag is off counts as no details, so it makes no difference
    // when contents are compared.
    return row.Details ? row.Memo : QString();
}

// As the import fingerprints what it wrote.
QString fingerprintOf(const ics::EntryContent& entry)
{
    // Special days would fall through to the appointment form; scanOf() keeps them out by finding
    // no imported object for them.
    if (entry.key.kind == EntryKind::ToDo)
        return store::fingerprintOf(store::ToDoFields{entry.title, entry.done, entry.details});
    return store::fingerprintOf(store::AppointmentFields{entry.title, entry.span, entry.done, entry.details});
}

// Spaces at the ends and doubled inside do not make another title: the
// mapping reads them away, so a title sent with them comes back without.
QString kindAndTitle(const ics::EntryContent& entry)
{
    // The number in front keeps a to-do item from pairing with an appointment of the same title.
    // Both byTitle hashes, movedTo() and takeMatch() must build their keys here, or lookups would
    // miss.
    return QString::number(int(entry.key.kind)) + u'/' + entry.title.simplified();
}

// The same day and start slot, to-do day, or date of a special day.
bool standsWhere(const ics::EntryContent& here, const ics::EntryContent& there)
{
    // Looks at one kind only, so both entries must be of the same kind; takeMatch() ensures it by
    // searching under kindAndTitle(). The row of a to-do item is left out, since placeEntry() may
    // have put it in another one.
    switch (here.key.kind) {
    case EntryKind::Appointment: return here.key.date == there.key.date && here.key.formLocation == there.key.formLocation;
    case EntryKind::ToDo: return here.key.date == there.key.date;
    case EntryKind::SpecialDay: return here.key.month == there.key.month && here.key.day == there.key.day;
    }
    return false;
}

// The place is left out, as this judges entries that moved. Titles must be equal to the letter
// here, unlike in kindAndTitle().
bool sameContents(const ics::EntryContent& a, const ics::EntryContent& b)
{
    return a.key.kind == b.key.kind && a.title == b.title && a.details == b.details && a.done == b.done
           && a.span == b.span;
}

// A day weighs as much as 100 slots: one day later and 4 slots earlier gives 104, two slots away
// on the same day gives 2.
std::int64_t distance(const ics::EntryContent& a, const ics::EntryContent& b)
{
    return std::abs(a.key.date.wholeDay() - b.key.date.wholeDay()) * 100 + std::abs(a.key.formLocation - b.key.formLocation);
}

// The untracked entry that the one gone from its place became: one of the
// same title, the same contents first; the nearest of them.
std::optional<std::size_t> movedTo(const std::vector<ics::EntryContent>& entries, const QMultiHash<QString, std::size_t>& byTitle,
                                   const std::vector<bool>& claimed, const ics::EntryContent& was)
{
    std::optional<std::size_t> best;
    bool bestSame = false;
    const QString key = kindAndTitle(was);
    for (auto found = byTitle.constFind(key); found != byTitle.constEnd() && found.key() == key; ++found) {
        const std::size_t i = *found;
        if (claimed[i])
            continue;
        const bool same = sameContents(entries[i], was);
        // Equal contents beat nearness: an entry with the same contents 300 away replaces one with
        // other details 1 away. Nearness decides only between two of the same standing, and on a
        // tie the one found first stays.
        if (!best || (same && !bestSame) || (same == bestSame && distance(entries[i], was) < distance(entries[*best], was))) {
            best = i;
            bestSame = same;
        }
    }
    return best;
}

}  // namespace

ics::EntryContent TrackedEntry::syncedContent() const
{
    return {synced.key, synced.title, synced.details, synced.span, synced.done};
}

// A deleted entry counts as changed; testing `now` first also keeps the comparison from reading an
// empty optional.
bool TrackedEntry::changed() const { return !now || !now->sameAs(syncedContent()); }

// One UID can have several entries, told apart by their recurrence ids. The pointers lead into
// `tracked` and hold only until that vector grows or goes away.
std::vector<TrackedEntry*> LocalScan::entriesOf(const QString& uid)
{
    std::vector<TrackedEntry*> entries;
    for (auto found = byUid.constFind(uid); found != byUid.constEnd() && found.key() == uid; ++found)
        entries.push_back(&tracked[*found]);
    return entries;
}

std::optional<LocalScan::Imported> LocalScan::takeImported(const QString& uid)
{
    const auto found = byImportedUid.constFind(uid);
    if (found == byImportedUid.constEnd() || taken[*found])
        return std::nullopt;
    // The entry is marked, not erased: erasing would shift the positions kept in byTitle and
    // byImportedUid. The same mark hides it from takeMatch().
    taken[*found] = true;
    return Imported{untracked[*found], asImported[*found]};
}

std::optional<ics::EntryContent> LocalScan::takeMatch(const ics::EntryContent& wanted)
{
    const QString key = kindAndTitle(wanted);
    // Several untracked entries can share a title, so the search goes on past those already taken
    // or standing elsewhere.
    for (auto found = byTitle.constFind(key); found != byTitle.constEnd() && found.key() == key; ++found) {
        const ics::EntryContent& candidate = untracked[*found];
        if (taken[*found] || !standsWhere(candidate, wanted))
            continue;
        taken[*found] = true;
        return candidate;
    }
    return std::nullopt;
}

namespace {

// A short read covers four weeks: about 400 entries of a heavy user's
// calendar, read in a few milliseconds.
constexpr int DaysPerRead = 28;
constexpr int SyncedEntriesPerRead = 1000;
// Reads in pieces tried before one read of all.
constexpr int ReadTries = 3;
// The first day after every day a calendar holds.
constexpr Date CalendarEnd = LastCalendarDay.addDays(1);

// What one scan reads, in the order a single read of each table gives.
struct CalendarRead {
    std::vector<ics::EntryContent> appointments;
    std::vector<ics::EntryContent> toDos;
    std::vector<ics::EntryContent> specialDays;
    std::vector<store::SyncedEntry> synced;
    std::vector<store::ImportedObject> imported;
    // Both days included; when empty, readInPieces() reads no days at all.
    std::optional<std::pair<Date, Date>> entryDays;
    // The count of writes when the read began; later pieces are held against it, and it ends up as
    // the scan's writesSeen.
    std::int64_t writes = 0;

    // Every entry, taken out of the read.
    std::vector<ics::EntryContent> takeEntries()
    {
        // Moves the lists out, so it can be called once per read.
        std::vector<ics::EntryContent> all = std::move(appointments);
        all.insert(all.end(), std::make_move_iterator(toDos.begin()), std::make_move_iterator(toDos.end()));
        all.insert(all.end(), std::make_move_iterator(specialDays.begin()), std::make_move_iterator(specialDays.end()));
        return all;
    }
};

// The special days, what imports brought and the span of the entries' days.
void readFirstPiece(store::Database& db, CalendarRead& read)
{
    // Month and day make up the key; date, slot, details, span and done get fixed values, so they
    // tell no two special days of a scan apart.
    for (const store::SpecialDay& row : store::selectRows(db, store::queries::specialDaysInCalendarOrder()))
        read.specialDays.push_back({{EntryKind::SpecialDay, {}, 0, row.Month, row.Day}, row.Text, {}, 0, false});
    read.imported = store::importedObjects(db);
    read.entryDays = store::firstAndLastEntryDays(db);
}

// The appointments and to-do items of the days from `first` up to `end`.
void readEntriesOfDays(store::Database& db, Date first, Date end, CalendarRead& read)
{
    for (const store::Appointment& row : store::selectRows(db, store::queries::appointmentsFromUntil(first, end)))
        read.appointments.push_back({{EntryKind::Appointment, row.date.datePart(), row.FormLocation}, row.Text, detailsOf(row),
                                     store::coveredSlots(row), row.Strikethru});
    // To-do items have no span; the fixed 0 keeps it from making a difference in sameContents().
    for (const store::ToDoItem& row : store::selectRows(db, store::queries::toDosFromUntil(first, end)))
        read.toDos.push_back({{EntryKind::ToDo, row.date.datePart(), row.FormLocation}, row.Text, detailsOf(row), 0, row.Completed});
}

// Nothing when anyone wrote to the entries between two of the reads.
std::optional<CalendarRead> readInPieces(store::Database& db)
{
    CalendarRead read;
    {
        // The count is read in the same transaction as the first piece. A write that lands later
        // then shows as another count when the next piece begins.
        const store::ReadTransaction transaction(db);
        read.writes = store::localWrites(db);
        readFirstPiece(db, read);
    }
    // To be called inside the transaction that reads the piece, so that the count and the rows
    // belong to the same state of the file.
    const auto steady = [&] { return store::localWrites(db) == read.writes; };
    if (read.entryDays) {
        // Spans of days that meet without overlapping: no entry is read twice or missed.
        const Date last = std::min(read.entryDays->second, LastCalendarDay);
        // With entries from day 10 to day 50 this reads days 10 to 37, then 38 to 65, the end of
        // each span being left out. Days outside the calendar's range are cut off at both ends.
        for (Date from = std::max(read.entryDays->first, FirstCalendarDay); from <= last; from = from.addDays(DaysPerRead)) {
            const store::ReadTransaction transaction(db);
            if (!steady())
                return std::nullopt;
            readEntriesOfDays(db, from, std::min(from.addDays(DaysPerRead), CalendarEnd), read);
        }
    }
    // The sync's own records change only by the sync, which is not writing now.
    for (std::optional<store::SyncedEntry> after;;) {
        // This loop runs at least once, even with no entries or records, so a write after the last
        // span of days is still noticed.
        const store::ReadTransaction transaction(db);
        if (!steady())
            return std::nullopt;
        const std::vector<store::SyncedEntry> piece = store::syncedEntriesAfter(db, after, SyncedEntriesPerRead);
        read.synced.insert(read.synced.end(), piece.begin(), piece.end());
        // A piece that is not full is the last: 2500 records come as 1000, 1000 and 500, and
        // exactly 2000 need a third, empty piece. Past this test the piece is full, so back() has
        // a record to give.
        if (piece.size() < std::size_t(SyncedEntriesPerRead))
            return read;
        after = piece.back();
    }
}

// Works in three passes whose order matters: records whose place is still filled claim their
// entries, the remaining records look for a moved one, and what is left over becomes untracked.
LocalScan scanOf(CalendarRead read)
{
    std::vector<ics::EntryContent> entries = read.takeEntries();
    QMultiHash<QString, std::size_t> byPlace;
    QMultiHash<QString, std::size_t> byTitle;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        byPlace.insert(placeOf(entries[i].key), i);
        byTitle.insert(kindAndTitle(entries[i]), i);
    }
    // By position in `entries`: an entry answers for one record at most, so two records cannot
    // both take it as theirs.
    std::vector<bool> claimed(entries.size(), false);

    LocalScan scan;
    // Positions, not pointers, because `tracked` still grows while these are collected.
    std::vector<std::size_t> gone;
    for (const store::SyncedEntry& synced : read.synced) {
        TrackedEntry entry{synced, std::nullopt};
        // Special days share dates: the one of the same name first.
        std::optional<std::size_t> found;
        const QString place = placeOf(synced.key);
        for (auto at = byPlace.constFind(place); at != byPlace.constEnd() && at.key() == place; ++at) {
            if (claimed[*at])
                continue;
            // The first free entry is kept unless a later one has the recorded title. For a record
            // "Fair" on a date holding "Market" and "Fair", "Market" is picked first and then
            // gives way.
            if (!found || entries[*at].title == synced.title)
                found = *at;
        }
        if (found) {
            claimed[*found] = true;
            entry.now = entries[*found];
        } else {
            // The search for a moved entry waits until all records have been held against their
            // places. Done at once, a deleted "Call" at one slot could claim another "Call" that
            // still stands where its own record says.
            gone.push_back(scan.tracked.size());
        }
        // The position is the size before push_back(), so the insert has to come first.
        scan.byUid.insert(synced.uid, scan.tracked.size());
        scan.tracked.push_back(entry);
    }
    for (std::size_t index : gone) {
        TrackedEntry& entry = scan.tracked[index];
        if (const std::optional<std::size_t> moved = movedTo(entries, byTitle, claimed, entry.syncedContent())) {
            claimed[*moved] = true;
            entry.now = entries[*moved];
        }
    }
    QHash<QString, store::ImportedObject> imported;   // by place
    // With two objects recorded at one place, the later one replaces the earlier.
    for (const store::ImportedObject& object : read.imported)
        imported.insert(placeOf(object.entry.key), object);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (claimed[i])
            continue;
        const ics::EntryContent& entry = entries[i];
        // Special days are not looked up, as their place does not single out one entry.
        const auto from = entry.key.kind == EntryKind::SpecialDay ? imported.constEnd() : imported.constFind(placeOf(entry.key));
        // A UID goes to one entry: not to a second untracked one, nor to any while a tracked entry
        // bears it. The test against constEnd() must stay first, since the others read through
        // `from`.
        const bool usable = from != imported.constEnd() && !scan.byUid.contains(from->uid) && !scan.byImportedUid.contains(from->uid);
        if (usable)
            scan.byImportedUid.insert(from->uid, scan.untracked.size());
        // importedUids, asImported and untracked grow together, one element each per round,
        // because one position is used for all three.
        scan.importedUids << (usable ? from->uid : QString());
        scan.asImported.push_back(usable && fingerprintOf(entry) == from->entry.fingerprint);
        scan.byTitle.insert(kindAndTitle(entry), scan.untracked.size());
        scan.untracked.push_back(entry);
    }
    scan.taken.assign(scan.untracked.size(), false);
    scan.writesSeen = read.writes;
    return scan;
}

}  // namespace

LocalScan scanCalendar(store::Database& db)
{
    for (int attempt = 0; attempt < ReadTries; ++attempt)
        if (std::optional<CalendarRead> read = readInPieces(db))
            return scanOf(std::move(*read));
    // The whole read now sits in one transaction, so no count has to be compared between pieces.
    const store::ReadTransaction transaction(db);
    return scanCalendarInTransaction(db);
}

LocalScan scanCalendarInTransaction(store::Database& db)
{
    CalendarRead read;
    read.writes = store::localWrites(db);
    readFirstPiece(db, read);
    // Asks for the full range of the calendar, so entryDays is not needed here.
    readEntriesOfDays(db, FirstCalendarDay, CalendarEnd, read);
    read.synced = store::syncedEntries(db);
    return scanOf(std::move(read));
}

// The reverse of TrackedEntry::syncedContent(): a field added to one has to be added to the other,
// or entries would look changed after each sync.
store::SyncedEntry syncedEntry(const QString& uid, const QString& recurrenceId, const ics::EntryContent& content)
{
    return {uid, recurrenceId, content.key, content.title, content.details, content.span, content.done};
}

std::optional<ics::EntryContent> placeEntry(store::Database& db, const ics::EntryContent& content, bool keepRow)
{
    // A copy, because a to-do item may land in another row; the caller must record the key that
    // comes back, not the one it passed.
    ics::EntryContent placed = content;
    switch (content.key.kind) {
    case EntryKind::Appointment: {
        store::Recordset<store::Appointment> day(db, store::queries::appointmentsOnDay(content.key.date));
        // An occupied slot is left as it is and nothing is written.
        if (store::findByFormLocation(day, content.key.formLocation))
            return std::nullopt;
        store::addAppointment(day, content.key.date, content.key.formLocation,
                              {content.title, content.span, content.done, content.details});
        return placed;
    }
    case EntryKind::ToDo: {
        store::Recordset<store::ToDoItem> day(db, store::queries::toDosOnDay(content.key.date));
        std::optional<int> row = content.key.formLocation;
        if (!keepRow || *row < 0 || *row >= store::ToDoRows || store::findByFormLocation(day, *row))
            row = store::lowestFreeToDoRow(day.rows());
        // No row is free on that day.
        if (!row)
            return std::nullopt;
        store::addToDo(day, content.key.date, *row, {content.title, content.done, content.details});
        placed.key.formLocation = *row;
        return placed;
    }
    case EntryKind::SpecialDay: {
        store::Recordset<store::SpecialDay> days(db, store::queries::specialDaysInCalendarOrder());
        if (days.recordCount() >= ProgramVariables::SpecialDayCapacity)
            return std::nullopt;
        store::SpecialDay& day = days.addNew();
        day.Month = content.key.month;
        day.Day = content.key.day;
        day.Text = content.title;
        days.update();
        return placed;
    }
    }
    return std::nullopt;
}

void removeEntry(store::Database& db, const ics::EntryContent& content)
{
    switch (content.key.kind) {
    case EntryKind::Appointment: {
        store::Recordset<store::Appointment> day(db, store::queries::appointmentsOnDay(content.key.date));
        store::deleteAt(day, content.key.formLocation);
        break;
    }
    case EntryKind::ToDo: {
        store::Recordset<store::ToDoItem> day(db, store::queries::toDosOnDay(content.key.date));
        store::deleteAt(day, content.key.formLocation);
        break;
    }
    case EntryKind::SpecialDay: {
        store::Recordset<store::SpecialDay> days(db, store::queries::specialDaysInCalendarOrder());
        // Date and exact title together pick the special day, since others may share the date; one
        // matching row is deleted.
        if (days.findFirst([&](const store::SpecialDay& day) {
                return day.Month == content.key.month && day.Day == content.key.day && day.Text == content.title;
            }))
            days.deleteCurrent();
        break;
    }
    }
}

// Finds the row by `now` and takes only contents from `wanted`, whose key is ignored: a change of
// day or slot cannot be made here. When the row is no longer there, nothing is written.
void changeEntry(store::Database& db, const ics::EntryContent& now, const ics::EntryContent& wanted)
{
    switch (now.key.kind) {
    case EntryKind::Appointment: {
        store::Recordset<store::Appointment> day(db, store::queries::appointmentsOnDay(now.key.date));
        if (store::findByFormLocation(day, now.key.formLocation))
            store::changeAppointment(day, {wanted.title, wanted.span, wanted.done, wanted.details});
        break;
    }
    case EntryKind::ToDo: {
        store::Recordset<store::ToDoItem> day(db, store::queries::toDosOnDay(now.key.date));
        if (store::findByFormLocation(day, now.key.formLocation))
            store::changeToDo(day, {wanted.title, wanted.done, wanted.details});
        break;
    }
    case EntryKind::SpecialDay: {
        store::Recordset<store::SpecialDay> days(db, store::queries::specialDaysInCalendarOrder());
        if (days.findFirst([&](const store::SpecialDay& day) {
                return day.Month == now.key.month && day.Day == now.key.day && day.Text == now.title;
            })) {
            // The title is all that a special day can have changed here, as its date belongs to
            // the key.
            days.edit().Text = wanted.title;
            days.update();
        }
        break;
    }
    }
}

}  // namespace qd::sync
