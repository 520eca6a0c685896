#include "store/EntryDays.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/SqliteFailure.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <string>

namespace qd::store {

std::set<std::int64_t> daysWithEntries(Database& db, Date first, Date end)
{
    try {
        SQLite::Statement days(Connection::of(db), "SELECT Date FROM Appointments WHERE Date >= ?1 AND Date < ?2 "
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
        SQLite::Statement exists(Connection::of(db), sql);
        exists.bind(1, first.wholeDay());
        exists.bind(2, last.wholeDay());
        exists.executeStep();
        return exists.getColumn(0).getInt() != 0;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

std::int64_t entriesOnDaysNoCalendarHolds(Database& db, EntryKind kind, bool before, bool after)
{
    const std::string table = kind == EntryKind::Appointment ? "Appointments" : "ToDo";
    try {
        SQLite::Statement count(Connection::of(db), "SELECT (SELECT count(*) FROM " + table + " WHERE ?1 AND Date < ?2)"
                                          " + (SELECT count(*) FROM " + table + " WHERE ?3 AND Date > ?4)");
        count.bind(1, before);
        count.bind(2, FirstCalendarDay.wholeDay());
        count.bind(3, after);
        count.bind(4, LastCalendarDay.wholeDay());
        count.executeStep();
        return count.getColumn(0).getInt64();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

}  // namespace qd::store
