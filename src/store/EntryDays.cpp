#include "store/EntryDays.h"

#include "store/Database.h"
#include "store/SqliteFailure.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace qd::store {

std::set<std::int64_t> daysWithEntries(Database& db, Date first, Date end)
{
    try {
        SQLite::Statement days(db.sql(), "SELECT Date FROM Appointments WHERE Date >= ?1 AND Date < ?2 "
                                         "UNION SELECT Date FROM ToDo WHERE Date >= ?1 AND Date < ?2");
        days.bind(1, first.wholeDay());
        days.bind(2, end.wholeDay());
        std::set<std::int64_t> found;
        while (days.executeStep())
            found.insert(days.getColumn(0).getInt64());
        return found;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

bool hasEntries(Database& db, EntryKind kind, Date first, Date last)
{
    const char* sql = kind == EntryKind::Appointment
                          ? "SELECT EXISTS (SELECT 1 FROM Appointments WHERE Date >= ? AND Date <= ?)"
                          : "SELECT EXISTS (SELECT 1 FROM ToDo WHERE Date >= ? AND Date <= ?)";
    try {
        SQLite::Statement exists(db.sql(), sql);
        exists.bind(1, first.wholeDay());
        exists.bind(2, last.wholeDay());
        exists.executeStep();
        return exists.getColumn(0).getInt() != 0;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

}  // namespace qd::store
