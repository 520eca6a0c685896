/*
 * Splits a calendar at a cut-off day in two calls, which must run in this order. writeArchive
 * copies the calendar and prunes the copy from the cut-off on; deleteArchivedEntries then compares
 * that file with the open calendar and deletes the entries before the cut-off there. Both walk the
 * same table list and bind the same day, so an entry dated on the cut-off itself stays in the open
 * calendar and leaves the archive.
 */
#include "store/Archive.h"

#include "store/Connection.h"
#include "store/CopyTarget.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"
#include "store/ProgressWatch.h"
#include "store/RowMapping.h"
#include "store/StoreError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <array>
#include <string>

namespace qd::store {
namespace {

// The tables whose entries are archived by their Date.
const std::array<std::string, 2> EntryTables = {RowMapping<Appointment>::table, RowMapping<ToDoItem>::table};

// Entries of `table` dated `condition` ("< ?", ">= ?") the cut-off day.
std::int64_t countEntries(SQLite::Database& db, const std::string& table, const char* condition, Date cutOff)
{
    // NOT INDEXED keeps SQLite from answering out of an index on Date, so the count comes from the
    // table's own rows.
    SQLite::Statement count(db, "SELECT count(*) FROM " + table + " NOT INDEXED WHERE Date " + condition);
    count.bind(1, cutOff.wholeDay());
    count.executeStep();
    return count.getColumn(0).getInt64();
}

void deleteEntries(SQLite::Database& db, const std::string& table, const char* condition, Date cutOff)
{
    SQLite::Statement erase(db, "DELETE FROM " + table + " WHERE Date " + condition);
    erase.bind(1, cutOff.wholeDay());
    erase.exec();
}

// The archive holds, for each kind, the open calendar's entries before the
// cut-off and nothing from the cut-off on.
void checkArchiveHolds(SQLite::Database& open, const QString& archivePath, Date cutOff)
{
    // Comes before the read-only connection below, which could not roll back a save cut short in
    // the archive; verify can.
    Database::verify(archivePath);
    SQLite::Database archive(archivePath.toStdString(), SQLite::OPEN_READONLY);
    for (const std::string& table : EntryTables) {
        const std::int64_t archived = countEntries(archive, table, "< ?", cutOff);
        const std::int64_t newer = countEntries(archive, table, ">= ?", cutOff);
        const std::int64_t old = countEntries(open, table, "< ?", cutOff);
        // With 120 old appointments in the open calendar, an archive holding 119 is refused, and
        // so is one holding 120 plus a single appointment on the cut-off day.
        if (archived != old || newer != 0)
            throw StoreError(QStringLiteral("The archive \"%1\" does not hold the old entries of the open calendar "
                                            "(%2 of %3 in %4, and %5 newer ones); nothing was deleted.")
                                 .arg(archivePath).arg(archived).arg(old).arg(QString::fromStdString(table)).arg(newer));
    }
}

}  // namespace

void writeArchive(Database& open, const QString& archivePath, Date cutOff, const KeepGoing& keepGoing)
{
    // A named local, so the target's lock is held until the copying and pruning have returned.
    const CopyTarget target(open.path(), archivePath);
    copyOpenDatabase(open, archivePath, [cutOff](SQLite::Database& copy, const KeepGoing& keepGoing) {
        ProgressWatch watch(copy, keepGoing);
        try {
            SQLite::Transaction prune(copy);
            for (const std::string& table : EntryTables)
                deleteEntries(copy, table, ">= ?", cutOff);
            prune.commit();
        } catch (const SQLite::Exception& e) {
            watch.rethrow(e);
        }
    }, keepGoing);
}

void deleteArchivedEntries(Database& open, const QString& archivePath, Date cutOff, const KeepGoing& keepGoing)
{
    ProgressWatch watch(Connection::of(open), keepGoing);
    try {
        // IMMEDIATE takes the write lock before the counts are made, so no other connection can
        // add or move an entry between the check and the deletion. A throw before the commit rolls
        // everything back.
        SQLite::Transaction erase(Connection::of(open), SQLite::TransactionBehavior::IMMEDIATE);
        checkArchiveHolds(Connection::of(open), archivePath, cutOff);
        watch.check();
        for (const std::string& table : EntryTables)
            deleteEntries(Connection::of(open), table, "< ?", cutOff);
        erase.commit();
    } catch (const SQLite::Exception& e) {
        watch.rethrow(e);
    }
}

}  // namespace qd::store
