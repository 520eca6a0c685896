// The calendar's entries as the sync sees them, and what became of each
// entry it synced before. An entry is found where it stood when last
// synced; one gone from there but standing elsewhere with the same contents
// (or the same title) was moved, by a change of time, the next-day move or
// another program, and keeps its identity. Whatever stands in no recorded
// place is new. All of it is found by comparing with the last synced
// contents, so changes made while no sync ran are found too. An entry an
// import brought keeps the UID of the object it came from.
#pragma once

#include "ics/EntryObject.h"
#include "store/SyncRecords.h"

#include <QMultiHash>

#include <cstdint>

#include <optional>
#include <vector>

namespace qd::store {
class Database;
}

namespace qd::sync {

struct TrackedEntry {
    store::SyncedEntry synced;
    std::optional<ics::EntryContent> now;    // nothing: deleted here

    ics::EntryContent syncedContent() const;
    bool changed() const;
};

struct LocalScan {
    std::vector<TrackedEntry> tracked;
    std::vector<ics::EntryContent> untracked;   // new here
    // The count of writes to the entries (store::localWrites) the scan saw:
    // while the file's count still says so, it is the calendar as it is.
    std::int64_t writesSeen = 0;

    std::vector<TrackedEntry*> entriesOf(const QString& uid);

    // An untracked entry of the same kind and title standing where `wanted`
    // stands (a first sync's pairing), taken out of `untracked`'s reach:
    // each pairs once.
    std::optional<ics::EntryContent> takeMatch(const ics::EntryContent& wanted);

    // The untracked entry an import brought from the object of this UID,
    // taken as takeMatch() takes one, and whether it is still as imported.
    struct Imported {
        ics::EntryContent content;
        bool asImported = false;
    };
    std::optional<Imported> takeImported(const QString& uid);
    // The UID of the object an import brought the untracked entry from;
    // empty when none did.
    QString importedUid(std::size_t untrackedIndex) const { return importedUids[untrackedIndex]; }

    QMultiHash<QString, std::size_t> byUid;       // into `tracked`
    QStringList importedUids;                     // of `untracked`
    QHash<QString, std::size_t> byImportedUid;    // into `untracked`
    std::vector<bool> asImported;                 // of `untracked`
    QMultiHash<QString, std::size_t> byTitle;     // into `untracked`, by kind and title
    std::vector<bool> taken;                      // of `untracked`
};

// The calendar read in short reads, each of its own, so that a program's
// save waits for one of them at most, never for the whole calendar. A write
// to the entries by anyone between two of them makes it read again; after a
// few tries it reads in one go. Outside any transaction.
LocalScan scanCalendar(store::Database& db);
// The same, in one read inside the caller's transaction.
LocalScan scanCalendarInTransaction(store::Database& db);

store::SyncedEntry syncedEntry(const QString& uid, const QString& recurrenceId, const ics::EntryContent& content);

// Writes of entries inside the caller's transaction. Placing puts an
// appointment in its slot, a to-do item in its row (`keepRow`) or else the
// lowest free row of its day, a special day beside the others; nothing when
// there is no room.
std::optional<ics::EntryContent> placeEntry(store::Database& db, const ics::EntryContent& content, bool keepRow);
void removeEntry(store::Database& db, const ics::EntryContent& content);
// Gives the entry standing as `now` the contents of `wanted`, where it stands.
void changeEntry(store::Database& db, const ics::EntryContent& now, const ics::EntryContent& wanted);

}  // namespace qd::sync
