/*
 * Keeps what the calendar sync remembers inside the calendar file: one setup row with the progress
 * and a write counter, the server's objects by Uid, and the entries by Uid and RecurrenceId.
 * writeSyncSetup() creates the tables and must have run before entries, objects or progress are
 * written or entries and objects are read; the readers of setup, progress and counter check for
 * the tables themselves. Setting up and forgetting the sync run in a WriteTransaction of their
 * own, while the other writes open none. SQLite's exceptions leave the public functions as
 * StoreError.
 */
#include "store/SyncRecords.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/SqliteFailure.h"
#include "store/WriteTransaction.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace qd::store {
namespace {

// The names stored in SyncSetup.PasswordSource. They must agree with the CHECK list of that column
// and with sourceNamed(), which turns them back.
const char* sourceName(PasswordSource source)
{
    switch (source) {
    case PasswordSource::None: return "none";
    case PasswordSource::Keyring: return "keyring";
    case PasswordSource::Command: return "command";
    }
    return "none";
}

// Reading does not fail on an unknown name: it counts as no password source.
PasswordSource sourceNamed(const std::string& name)
{
    if (name == "keyring")
        return PasswordSource::Keyring;
    if (name == "command")
        return PasswordSource::Command;
    return PasswordSource::None;
}

// The names stored in SyncEntry.Kind. A further kind needs its name here, in kindNamed() and in
// the CHECK of createSyncTables(); files that already have the table keep their old CHECK, since
// CREATE TABLE IF NOT EXISTS leaves them alone.
const char* kindName(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Appointment: return "appointment";
    case EntryKind::ToDo: return "todo";
    case EntryKind::SpecialDay: return "special-day";
    }
    return "";
}

// A name that is neither of the two tested reads as an appointment.
EntryKind kindNamed(const std::string& name)
{
    if (name == "todo")
        return EntryKind::ToDo;
    if (name == "special-day")
        return EntryKind::SpecialDay;
    return EntryKind::Appointment;
}

std::string utf8(const QString& text) { return text.toStdString(); }
QString text(const SQLite::Column& column) { return QString::fromStdString(column.getString()); }
// The blob first, then its size, as SQLite asks of a value read.
QByteArray bytes(const SQLite::Column& column)
{
    // The counterpart of bindBytes(): NULL reads as an empty array, so an empty text and a missing
    // one are the same to the callers.
    if (column.isNull())
        return {};
    const auto* data = static_cast<const char*>(column.getBlob());
    return QByteArray(data, column.getBytes());
}

void bindBytes(SQLite::Statement& statement, int index, const QByteArray& value)
{
    // bind() with an index alone stores NULL.
    if (value.isEmpty())
        statement.bind(index);
    else
        statement.bind(index, value.constData(), int(value.size()));
}

// Can run again on a file that has the tables: what exists is left as it is, columns included. The
// CHECK on Id allows a single setup row. QuietAt starts at -1, which no count in LocalWrites
// equals, as that starts at 0 and is only raised.
void createSyncTables(SQLite::Database& db)
{
    db.exec("CREATE TABLE IF NOT EXISTS SyncSetup ("
            " Id                INTEGER PRIMARY KEY CHECK (Id = 1),"
            " ServerUrl         TEXT NOT NULL,"
            " CalendarUrl       TEXT NOT NULL,"
            " CalendarName      TEXT NOT NULL DEFAULT '',"
            " UserName          TEXT NOT NULL DEFAULT '',"
            " PasswordSource    TEXT NOT NULL CHECK (PasswordSource IN ('none', 'keyring', 'command')),"
            " PasswordCommand   TEXT NOT NULL DEFAULT '',"
            " PinnedCertificate TEXT NOT NULL DEFAULT '',"
            " SyncToken         TEXT NOT NULL DEFAULT '',"
            " CTag              TEXT NOT NULL DEFAULT '',"
            " LastSyncAt        TEXT NOT NULL DEFAULT '',"
            " LastResult        TEXT NOT NULL DEFAULT '',"
            " LocalWrites       INTEGER NOT NULL DEFAULT 0,"
            " QuietAt           INTEGER NOT NULL DEFAULT -1)");
    // Nine triggers, such as SyncCountsINSERTToDo. SQLite runs them once per row, so deleting
    // three appointments adds 3 to LocalWrites. They live in the file, so writes by another
    // program count too. While SyncSetup is empty their UPDATE finds no row and nothing is
    // counted.
    for (const char* table : {"Appointments", "ToDo", "SpecialDays"}) {
        for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
            db.exec(std::string("CREATE TRIGGER IF NOT EXISTS SyncCounts") + change + table + " AFTER " + change + " ON "
                    + table + " BEGIN UPDATE SyncSetup SET LocalWrites = LocalWrites + 1; END");
        }
    }
    // Href is unique as well as Uid, which saveSyncedObject() must reckon with.
    db.exec("CREATE TABLE IF NOT EXISTS SyncObject ("
            " Uid         TEXT PRIMARY KEY,"
            " Href        TEXT NOT NULL UNIQUE,"
            " ETag        TEXT NOT NULL DEFAULT '',"
            " ServerText  BLOB,"
            " PendingText BLOB)");
    // Date and FormLocation, or Month and Day, stay NULL depending on Kind. Both key columns are
    // NOT NULL because SQLite treats NULLs in a key as distinct, and INSERT OR REPLACE would then
    // add a second row instead of replacing the first.
    db.exec("CREATE TABLE IF NOT EXISTS SyncEntry ("
            " Uid          TEXT NOT NULL,"
            " RecurrenceId TEXT NOT NULL DEFAULT '',"
            " Kind         TEXT NOT NULL CHECK (Kind IN ('appointment', 'todo', 'special-day')),"
            " Date         INTEGER,"
            " FormLocation INTEGER,"
            " Month        INTEGER,"
            " Day          INTEGER,"
            " Title        TEXT NOT NULL,"
            " Details      TEXT NOT NULL DEFAULT '',"
            " Span         INTEGER NOT NULL DEFAULT 0,"
            " Done         INTEGER NOT NULL DEFAULT 0,"
            " PRIMARY KEY (Uid, RecurrenceId))");
}

// One page of entries in key order, beginning after the key of `after`, or at the start when it is
// null. Of `after` only uid and recurrenceId are used. Going by key rather than by a row offset
// keeps the place when earlier rows are added or deleted between two pages.
std::vector<SyncedEntry> readSyncedEntries(Database& db, const SyncedEntry* after, int limit)
{
    try {
        std::vector<SyncedEntry> entries;
        // The pair is compared column by column: after ("a", "") come ("a", "x") and then ("b",
        // ""). Comparing Uid alone would skip the remaining occurrences of "a".
        SQLite::Statement query(Connection::of(db), std::string("SELECT Uid, RecurrenceId, Kind, Date, FormLocation, Month, Day, "
                                                                "Title, Details, Span, Done FROM SyncEntry ")
                                                        + (after ? "WHERE (Uid, RecurrenceId) > (?, ?) " : "")
                                                        + "ORDER BY Uid, RecurrenceId LIMIT ?");
        // The limit is parameter 3 when a key comes before it, and parameter 1 otherwise.
        int parameter = 1;
        if (after) {
            query.bind(parameter++, utf8(after->uid));
            query.bind(parameter++, utf8(after->recurrenceId));
        }
        query.bind(parameter, limit);
        while (query.executeStep()) {
            SyncedEntry entry;
            entry.uid = text(query.getColumn(0));
            entry.recurrenceId = text(query.getColumn(1));
            entry.key.kind = kindNamed(query.getColumn(2).getString());
            // SQLite gives 0 for a NULL number. A special day therefore comes back with day number
            // 0 and slot 0, and the other kinds with month and day 0, so key.kind must be looked
            // at before these fields are used.
            entry.key.date = Date::fromDayNumber(query.getColumn(3).getInt64());
            entry.key.formLocation = query.getColumn(4).getInt();
            entry.key.month = query.getColumn(5).getInt();
            entry.key.day = query.getColumn(6).getInt();
            entry.title = text(query.getColumn(7));
            entry.details = text(query.getColumn(8));
            entry.span = query.getColumn(9).getInt();
            entry.done = query.getColumn(10).getInt() != 0;
            entries.push_back(entry);
        }
        return entries;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// Pages through the objects as readSyncedEntries() does through the entries, with Uid alone as the
// key.
std::vector<SyncedObject> readSyncedObjects(Database& db, const QString* afterUid, int limit)
{
    try {
        std::vector<SyncedObject> objects;
        SQLite::Statement query(Connection::of(db), std::string("SELECT Uid, Href, ETag, ServerText, PendingText FROM SyncObject ")
                                                        + (afterUid ? "WHERE Uid > ? " : "") + "ORDER BY Uid LIMIT ?");
        int parameter = 1;
        if (afterUid)
            query.bind(parameter++, utf8(*afterUid));
        query.bind(parameter, limit);
        while (query.executeStep()) {
            SyncedObject object;
            object.uid = text(query.getColumn(0));
            object.href = text(query.getColumn(1));
            object.etag = text(query.getColumn(2));
            object.serverText = bytes(query.getColumn(3));
            object.pendingText = bytes(query.getColumn(4));
            objects.push_back(object);
        }
        return objects;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// One table answers for all three, as createSyncTables() makes them together.
bool hasSyncTables(Database& db) { return Connection::of(db).tableExists("SyncSetup"); }

}  // namespace

// Empty both for a file without the sync tables and for one whose setup row forgetSync() deleted.
// The progress columns of the same row are left to readSyncProgress().
std::optional<SyncSetup> readSyncSetup(Database& db)
{
    try {
        if (!hasSyncTables(db))
            return std::nullopt;
        SQLite::Statement query(Connection::of(db), "SELECT ServerUrl, CalendarUrl, CalendarName, UserName, PasswordSource, "
                                          "PasswordCommand, PinnedCertificate FROM SyncSetup WHERE Id = 1");
        if (!query.executeStep())
            return std::nullopt;
        SyncSetup setup;
        setup.serverUrl = text(query.getColumn(0));
        setup.calendarUrl = text(query.getColumn(1));
        setup.calendarName = text(query.getColumn(2));
        setup.user = text(query.getColumn(3));
        setup.passwordSource = sourceNamed(query.getColumn(4).getString());
        setup.passwordCommand = text(query.getColumn(5));
        setup.pinnedCertificate = text(query.getColumn(6));
        return setup;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

void writeSyncSetup(Database& db, const SyncSetup& setup)
{
    WriteTransaction transaction(db);
    try {
        createSyncTables(Connection::of(db));
        const std::optional<SyncSetup> earlier = readSyncSetup(db);
        // The entries, objects and progress belong to one calendar address. With another address
        // they are all dropped, and the INSERT below starts a row with its defaults: no token,
        // LocalWrites 0, QuietAt -1.
        if (!earlier || earlier->calendarUrl != setup.calendarUrl) {
            Connection::of(db).exec("DELETE FROM SyncEntry");
            Connection::of(db).exec("DELETE FROM SyncObject");
            Connection::of(db).exec("DELETE FROM SyncSetup");
        }
        // With the same address the row still exists and the conflict branch changes the
        // connection fields alone, so the sync token, write counter and last result survive a new
        // password source, for instance. INSERT OR REPLACE would reset them. CalendarUrl is
        // missing from the update because it is equal by then.
        SQLite::Statement write(Connection::of(db), "INSERT INTO SyncSetup (Id, ServerUrl, CalendarUrl, CalendarName, UserName, "
                                          "PasswordSource, PasswordCommand, PinnedCertificate) VALUES (1, ?, ?, ?, ?, ?, ?, ?) "
                                          "ON CONFLICT (Id) DO UPDATE SET ServerUrl = excluded.ServerUrl, "
                                          "CalendarName = excluded.CalendarName, UserName = excluded.UserName, "
                                          "PasswordSource = excluded.PasswordSource, PasswordCommand = excluded.PasswordCommand, "
                                          "PinnedCertificate = excluded.PinnedCertificate");
        write.bind(1, utf8(setup.serverUrl));
        write.bind(2, utf8(setup.calendarUrl));
        write.bind(3, utf8(setup.calendarName));
        write.bind(4, utf8(setup.user));
        write.bind(5, sourceName(setup.passwordSource));
        write.bind(6, utf8(setup.passwordCommand));
        write.bind(7, utf8(setup.pinnedCertificate));
        write.exec();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
    // Reached only when every statement succeeded; an exception above leaves without committing.
    transaction.commit();
}

void forgetSync(Database& db)
{
    WriteTransaction transaction(db);
    try {
        // Created first so that the deletes also work on a file that never had a sync. The empty
        // tables and the triggers stay behind, and readSyncSetup() still reports no setup.
        createSyncTables(Connection::of(db));
        for (const char* sql : {"DELETE FROM SyncEntry", "DELETE FROM SyncObject", "DELETE FROM SyncSetup"})
            Connection::of(db).exec(sql);
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
    transaction.commit();
}

SyncProgress readSyncProgress(Database& db)
{
    try {
        SyncProgress progress;
        // Without the tables, or without a setup row, the caller gets SyncProgress as it is
        // default-constructed.
        if (!hasSyncTables(db))
            return progress;
        SQLite::Statement query(Connection::of(db), "SELECT SyncToken, CTag, LastSyncAt, LastResult, QuietAt FROM SyncSetup WHERE Id = 1");
        if (query.executeStep()) {
            progress.syncToken = text(query.getColumn(0));
            progress.ctag = text(query.getColumn(1));
            progress.lastSyncAt = text(query.getColumn(2));
            progress.lastResult = text(query.getColumn(3));
            progress.quietAt = query.getColumn(4).getInt64();
        }
        return progress;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// Updates the setup row and never inserts one: when the row is missing, nothing is stored and no
// error is raised. LocalWrites is left to the triggers.
void writeSyncProgress(Database& db, const SyncProgress& progress)
{
    try {
        SQLite::Statement write(Connection::of(db), "UPDATE SyncSetup SET SyncToken = ?, CTag = ?, LastSyncAt = ?, LastResult = ?, "
                                          "QuietAt = ? WHERE Id = 1");
        write.bind(1, utf8(progress.syncToken));
        write.bind(2, utf8(progress.ctag));
        write.bind(3, utf8(progress.lastSyncAt));
        write.bind(4, utf8(progress.lastResult));
        write.bind(5, progress.quietAt);
        write.exec();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// The count the triggers keep, which includes rows the sync itself writes to the three tables. It
// begins again at 0 when writeSyncSetup() moves to another calendar address.
std::int64_t localWrites(Database& db)
{
    try {
        if (!hasSyncTables(db))
            return 0;
        return Connection::of(db).execAndGet("SELECT LocalWrites FROM SyncSetup WHERE Id = 1").getInt64();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// Special days take no part, as they have no year. With appointments on days 100 to 200 and no
// to-do items, the inner rows are 100, 200, NULL and NULL, and the result is 100 and 200.
std::optional<std::pair<Date, Date>> firstAndLastEntryDays(Database& db)
{
    try {
        // Each end of each table through its date index; an empty table's are null, which min() and max() pass over.
        SQLite::Statement span(Connection::of(db), "SELECT min(Day), max(Day) FROM ("
                                         "SELECT min(Date) AS Day FROM Appointments UNION ALL SELECT max(Date) FROM Appointments "
                                         "UNION ALL SELECT min(Date) FROM ToDo UNION ALL SELECT max(Date) FROM ToDo)");
        // An aggregate without GROUP BY gives one row even over empty tables, so the step needs no
        // test; NULL in the first column then means that both tables are empty.
        span.executeStep();
        if (span.getColumn(0).isNull())
            return std::nullopt;
        return std::pair(Date::fromDayNumber(span.getColumn(0).getInt64()), Date::fromDayNumber(span.getColumn(1).getInt64()));
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

std::vector<SyncedEntry> syncedEntries(Database& db)
{
    // SQLite takes a negative LIMIT as no limit.
    return readSyncedEntries(db, nullptr, -1);
}

// Pass the last entry of one page to get the next; an empty page marks the end.
std::vector<SyncedEntry> syncedEntriesAfter(Database& db, const std::optional<SyncedEntry>& after, int limit)
{
    return readSyncedEntries(db, after ? &*after : nullptr, limit);
}

std::vector<SyncedObject> syncedObjects(Database& db)
{
    return readSyncedObjects(db, nullptr, -1);
}

// Takes the uid of the last object received, or nothing for the first page.
std::vector<SyncedObject> syncedObjectsAfter(Database& db, const std::optional<QString>& afterUid, int limit)
{
    return readSyncedObjects(db, afterUid ? &*afterUid : nullptr, limit);
}

// Replaces the whole row that has the same Uid and RecurrenceId, or adds one.
void saveSyncedEntry(Database& db, const SyncedEntry& entry)
{
    try {
        SQLite::Statement write(Connection::of(db), "INSERT OR REPLACE INTO SyncEntry (Uid, RecurrenceId, Kind, Date, FormLocation, "
                                          "Month, Day, Title, Details, Span, Done) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        write.bind(1, utf8(entry.uid));
        write.bind(2, utf8(entry.recurrenceId));
        write.bind(3, kindName(entry.key.kind));
        // Parameters left unbound are stored as NULL: 4 and 5 for a special day, 6 and 7 for the
        // other kinds.
        if (entry.key.kind == EntryKind::SpecialDay) {
            write.bind(6, entry.key.month);
            write.bind(7, entry.key.day);
        } else {
            write.bind(4, entry.key.date.wholeDay());
            write.bind(5, entry.key.formLocation);
        }
        write.bind(8, utf8(entry.title));
        write.bind(9, utf8(entry.details));
        write.bind(10, entry.span);
        write.bind(11, entry.done ? 1 : 0);
        write.exec();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// Removes a single occurrence; other entries with the same uid stay. A key that is not stored is
// no error.
void forgetSyncedEntry(Database& db, const QString& uid, const QString& recurrenceId)
{
    try {
        SQLite::Statement forget(Connection::of(db), "DELETE FROM SyncEntry WHERE Uid = ? AND RecurrenceId = ?");
        forget.bind(1, utf8(uid));
        forget.bind(2, utf8(recurrenceId));
        forget.exec();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// REPLACE deletes every row that clashes on either unique column. An object saved under an Href
// that another Uid holds thus removes that other object, though not its rows in SyncEntry.
void saveSyncedObject(Database& db, const SyncedObject& object)
{
    try {
        SQLite::Statement write(Connection::of(db), "INSERT OR REPLACE INTO SyncObject (Uid, Href, ETag, ServerText, PendingText) "
                                          "VALUES (?, ?, ?, ?, ?)");
        write.bind(1, utf8(object.uid));
        write.bind(2, utf8(object.href));
        write.bind(3, utf8(object.etag));
        // Empty texts are stored as NULL, and so replace whatever text was there before.
        bindBytes(write, 4, object.serverText);
        bindBytes(write, 5, object.pendingText);
        write.exec();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

void forgetSyncedObject(Database& db, const QString& uid)
{
    try {
        // No foreign key ties the tables, so the entries, every occurrence of the uid, are deleted
        // by a statement of their own.
        for (const char* sql : {"DELETE FROM SyncEntry WHERE Uid = ?", "DELETE FROM SyncObject WHERE Uid = ?"}) {
            SQLite::Statement forget(Connection::of(db), sql);
            forget.bind(1, utf8(uid));
            forget.exec();
        }
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

}  // namespace qd::store
