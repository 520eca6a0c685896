// What the CalDAV sync keeps in the calendar file, in tables of its own
// beside the five tables (which keep their columns, so other programs that
// use the file go on working):
//   SyncSetup   one row: the server, the calendar, the user, how the
//               password is got (never the password), and where the last
//               sync left off;
//   SyncObject  one row per calendar object on the server: its UID, the
//               name (href) it has there, its ETag, its text as last seen,
//               which a push edits so that nothing the calendar cannot show
//               is lost, and the text of a write whose answer never came;
//   SyncEntry   one row per entry that belongs to an object: the object's
//               UID (and the occurrence's original start), where the entry
//               stands, and its contents as last synced, so that changes
//               made while no sync ran are found by comparison.
// Entries are named by where they stand, never by rowid, which a VACUUM
// renumbers. Triggers on the entry tables count their writes in SyncSetup.
#pragma once

#include "store/EntryIdentity.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qd::store {

enum class PasswordSource { None, Keyring, Command };

struct SyncSetup {
    QString serverUrl;            // as the user gave it
    QString calendarUrl;          // the calendar collection found or given
    QString calendarName;
    QString user;                 // empty: the server asks for no password
    PasswordSource passwordSource = PasswordSource::None;
    QString passwordCommand;      // run at every sync when the source is Command
    QString pinnedCertificate;    // SHA-256 of a certificate the user trusts, hex; empty: the system's only
};

struct SyncProgress {
    QString syncToken;            // RFC 6578; empty before the first sync or where the server has none
    QString ctag;
    QString lastSyncAt;           // ISO 8601, UTC
    QString lastResult;           // the last run's report, or its reason for failing
    // The count of writes to the entries (localWrites) read before the last
    // sync that left nothing to push; -1 when none did. While the count
    // still says so, nothing changed here since.
    std::int64_t quietAt = -1;
};

struct SyncedEntry {
    QString uid;
    QString recurrenceId;         // one occurrence's original start; empty for the whole object
    EntryKey key;                 // where the entry stands
    // Its contents as last synced.
    QString title;
    QString details;
    int span = 0;                 // appointment: further slots covered
    bool done = false;            // struck out or ticked
};

struct SyncedObject {
    QString uid;
    QString href;                 // path on the server
    QString etag;                 // empty: not known to be on the server yet
    QByteArray serverText;        // the object as last seen or pushed; empty when never
    QByteArray pendingText;       // a write sent whose answer has not come; empty when none
};

// Nothing when the calendar was never set up for a sync.
std::optional<SyncSetup> readSyncSetup(Database& db);
// Keeps the set-up, in a write of its own. A different calendar than before
// starts afresh: what was known of the earlier one is forgotten.
void writeSyncSetup(Database& db, const SyncSetup& setup);

// The calendar stops syncing: the set-up and all the sync knew are
// forgotten in one write; every entry stays as it is.
void forgetSync(Database& db);

SyncProgress readSyncProgress(Database& db);
// Every write to the appointments, to-do items and special days, by any
// program, counts here (triggers of the file), so that a sync with nothing
// to push need not read the whole calendar to know it.
std::int64_t localWrites(Database& db);
// The first and the last day that hold an appointment or a to-do item, so
// that the sync can read the entries a span of days at a time; nothing when
// none does. Found through the date indexes alone.
std::optional<std::pair<Date, Date>> firstAndLastEntryDays(Database& db);
// Inside the caller's transaction, as are the writes below.
void writeSyncProgress(Database& db, const SyncProgress& progress);

std::vector<SyncedEntry> syncedEntries(Database& db);
// At most `limit` of them in the order of their UIDs (and occurrences),
// from just after `after` on, or from the first when nothing is given: a
// read of all of them in short pieces, which a VACUUM between two pieces
// does not disturb.
std::vector<SyncedEntry> syncedEntriesAfter(Database& db, const std::optional<SyncedEntry>& after, int limit);
std::vector<SyncedObject> syncedObjects(Database& db);
// At most `limit` of them in the order of their UIDs, from just after
// `afterUid` on, or from the first: each page a short read of its own.
std::vector<SyncedObject> syncedObjectsAfter(Database& db, const std::optional<QString>& afterUid, int limit);

void saveSyncedEntry(Database& db, const SyncedEntry& entry);
void forgetSyncedEntry(Database& db, const QString& uid, const QString& recurrenceId);
void saveSyncedObject(Database& db, const SyncedObject& object);
// The object and every entry recorded for it.
void forgetSyncedObject(Database& db, const QString& uid);

}  // namespace qd::store
