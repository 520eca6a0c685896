/*
 * Makes a smaller calendar by copying the whole database and deleting from the copy, and trims
 * texts in place, each set of edits in one transaction.
 */
#include "CalendarSlice.h"

#include "store/Connection.h"
#include "store/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace qd::bench {

void writeCalendarSlice(store::Database& calendar, Date first, Date end, const QString& path)
{
    // VACUUM INTO fails if the target already exists and is not empty.
    SQLite::Statement copy(store::Connection::of(calendar), "VACUUM INTO ?");
    copy.bind(1, path.toStdString());
    copy.exec();
    SQLite::Database slice(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(slice);
    for (const char* table : {"Appointments", "ToDo"}) {
        // The end day is excluded: first 10 and end 12 keep days 10 and 11.
        SQLite::Statement prune(slice, std::string("DELETE FROM ") + table + " WHERE Date < ? OR Date >= ?");
        prune.bind(1, std::int64_t(first.wholeDay()));
        prune.bind(2, std::int64_t(end.wholeDay()));
        prune.exec();
    }
    transaction.commit();
}

void trimTrailingSpaces(const QString& path)
{
    SQLite::Database calendar(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(calendar);
    // LIKE '% ' picks only texts ending in a space, so other rows, NULLs included, are not
    // rewritten.
    for (const char* table : {"Appointments", "ToDo"})
        for (const char* column : {"Text", "Memo"})
            calendar.exec(std::string("UPDATE ") + table + " SET " + column + " = rtrim(" + column + ", ' ') WHERE " + column
                          + " LIKE '% '");
    transaction.commit();
}

}  // namespace qd::bench
