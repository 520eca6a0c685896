/*
 * Runs read-only queries over the Date columns of two tables and returns plain values: a set of
 * days, twelve flags or a count. The functions share no state, and each prepares its own statement
 * on the connection of the given Database. SQLite exceptions are turned into what storeFailure
 * makes of them.
 */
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
        // UNION drops duplicates, so a day with both kinds of entry comes back once.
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

std::array<bool, 12> monthsWithEntries(Database& db, int year)
{
    try {
        SQLite::Statement exists(Connection::of(db),
                                 "SELECT EXISTS (SELECT 1 FROM Appointments WHERE Date >= ?1 AND Date <= ?2) "
                                 "OR EXISTS (SELECT 1 FROM ToDo WHERE Date >= ?1 AND Date <= ?2)");
        std::array<bool, 12> marked{};
        for (unsigned month = 1; month <= 12; ++month) {
            const Date first = Date::fromYmd(year, month, 1);
            exists.bind(1, first.wholeDay());
            // The last day of the month is the day before the next month's first: for February
            // 2024, 1 March less one day is 29 February.
            exists.bind(2, first.addMonths(1).addDays(-1).wholeDay());
            exists.executeStep();
            marked[month - 1] = exists.getColumn(0).getInt() != 0;
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            exists.reset();
        }
        return marked;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

std::int64_t entriesOnDaysNoCalendarHolds(Database& db, EntryKind kind, bool before, bool after)
{
    const std::string table = kind == EntryKind::Appointment ? "Appointments" : "ToDo";
    try {
        // A table name cannot be a bound parameter, so it is joined in from two fixed literals. A
        // false flag binds as 0 and makes its half count nothing.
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
