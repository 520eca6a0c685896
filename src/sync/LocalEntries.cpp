#include "sync/LocalEntries.h"

#include "shared/ProgramVariables.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/RowAccess.h"
#include "store/Recordset.h"

#include <QHash>

namespace qd::sync {
namespace {

using store::EntryKind;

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
    return row.Details ? row.Memo : QString();
}

bool sameContents(const ics::EntryContent& a, const ics::EntryContent& b)
{
    return a.key.kind == b.key.kind && a.title == b.title && a.details == b.details && a.done == b.done
           && a.span == b.span;
}

std::int64_t distance(const ics::EntryContent& a, const ics::EntryContent& b)
{
    return std::abs(a.key.date.wholeDay() - b.key.date.wholeDay()) * 100 + std::abs(a.key.formLocation - b.key.formLocation);
}

// The untracked entry that the one gone from its place became: the same
// contents first, else the same title; the nearest of them.
std::optional<std::size_t> movedTo(const std::vector<ics::EntryContent>& untracked, const std::vector<bool>& claimed,
                                   const ics::EntryContent& was)
{
    std::optional<std::size_t> best;
    int bestRank = 0;
    for (std::size_t i = 0; i < untracked.size(); ++i) {
        const ics::EntryContent& candidate = untracked[i];
        if (claimed[i] || candidate.key.kind != was.key.kind)
            continue;
        const int rank = sameContents(candidate, was) ? 2 : candidate.title == was.title ? 1 : 0;
        if (rank == 0)
            continue;
        if (!best || rank > bestRank || (rank == bestRank && distance(candidate, was) < distance(untracked[*best], was))) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

}  // namespace

ics::EntryContent TrackedEntry::syncedContent() const
{
    return {synced.key, synced.title, synced.details, synced.span, synced.done};
}

bool TrackedEntry::changed() const { return !now || !now->sameAs(syncedContent()); }

std::vector<TrackedEntry*> LocalScan::entriesOf(const QString& uid)
{
    std::vector<TrackedEntry*> entries;
    for (TrackedEntry& entry : tracked)
        if (entry.synced.uid == uid)
            entries.push_back(&entry);
    return entries;
}

std::vector<ics::EntryContent> calendarEntries(store::Database& db)
{
    std::vector<ics::EntryContent> entries;
    const Date first = Date::fromYmd(100, 1, 1);
    const Date last = Date::fromYmd(9999, 12, 31);
    for (const store::Appointment& row : store::selectRows(db, store::queries::appointmentsFromThrough(first, last)))
        entries.push_back({{EntryKind::Appointment, row.date.datePart(), row.FormLocation}, row.Text, detailsOf(row),
                           store::coveredSlots(row), row.Strikethru});
    for (const store::ToDoItem& row : store::selectRows(db, store::queries::toDosFromThrough(first, last)))
        entries.push_back({{EntryKind::ToDo, row.date.datePart(), row.FormLocation}, row.Text, detailsOf(row), 0, row.Completed});
    for (const store::SpecialDay& row : store::selectRows(db, store::queries::specialDaysInCalendarOrder()))
        entries.push_back({{EntryKind::SpecialDay, {}, 0, row.Month, row.Day}, row.Text, {}, 0, false});
    return entries;
}

LocalScan scanCalendar(store::Database& db)
{
    std::vector<ics::EntryContent> entries = calendarEntries(db);
    QMultiHash<QString, std::size_t> byPlace;
    for (std::size_t i = 0; i < entries.size(); ++i)
        byPlace.insert(placeOf(entries[i].key), i);
    std::vector<bool> claimed(entries.size(), false);

    LocalScan scan;
    std::vector<std::size_t> gone;
    for (const store::SyncedEntry& synced : store::syncedEntries(db)) {
        TrackedEntry entry{synced, std::nullopt};
        // Special days share dates: the one of the same name first.
        std::optional<std::size_t> found;
        for (std::size_t i : byPlace.values(placeOf(synced.key))) {
            if (claimed[i])
                continue;
            if (!found || entries[i].title == synced.title)
                found = i;
        }
        if (found) {
            claimed[*found] = true;
            entry.now = entries[*found];
        } else {
            gone.push_back(scan.tracked.size());
        }
        scan.tracked.push_back(entry);
    }
    for (std::size_t index : gone) {
        TrackedEntry& entry = scan.tracked[index];
        if (const std::optional<std::size_t> moved = movedTo(entries, claimed, entry.syncedContent())) {
            claimed[*moved] = true;
            entry.now = entries[*moved];
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!claimed[i])
            scan.untracked.push_back(entries[i]);
    return scan;
}

store::SyncedEntry syncedEntry(const QString& uid, const QString& recurrenceId, const ics::EntryContent& content)
{
    return {uid, recurrenceId, content.key, content.title, content.details, content.span, content.done};
}

std::optional<ics::EntryContent> placeEntry(store::Database& db, const ics::EntryContent& content, bool keepRow)
{
    ics::EntryContent placed = content;
    switch (content.key.kind) {
    case EntryKind::Appointment: {
        store::Recordset<store::Appointment> day(db, store::queries::appointmentsOnDay(content.key.date));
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
            row = store::lowestFreeToDoRow(db, content.key.date);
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
        if (days.findFirst([&](const store::SpecialDay& day) {
                return day.Month == content.key.month && day.Day == content.key.day && day.Text == content.title;
            }))
            days.deleteCurrent();
        break;
    }
    }
}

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
            days.edit().Text = wanted.title;
            days.update();
        }
        break;
    }
    }
}

}  // namespace qd::sync
