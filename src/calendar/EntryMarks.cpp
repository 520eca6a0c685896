/*
 * Asks the source for its database, runs one query on it and hands back the marks found, or empty
 * marks when there is no database or the read fails. The two public functions supply only the
 * query and the type of its result.
 */
#include "calendar/EntryMarks.h"

#include "calendar/MonthStepping.h"
#include "calendar/StoreRefusal.h"
#include "store/Database.h"
#include "store/EntryDays.h"

namespace qd::calendar {
namespace {

template <class Marks, class Read>
Marks readMarks(const store::OpenCalendar& source, Read read)
{
    store::Database* db = source.get();
    if (!db)
        return {};
    // Value-initialised because a failed read leaves it untouched: `marks` is assigned only after
    // `read` has returned, so the caller then gets an empty set or twelve times false.
    Marks marks{};
    tryOrTell([&] { marks = read(*db); },
              QStringLiteral("The entries cannot be read from \"") + db->path() + QStringLiteral("\": "),
              QStringLiteral("Cannot read database"));
    return marks;
}

}  // namespace

std::set<std::int64_t> daysToMark(const store::OpenCalendar& source, Date first)
{
    return readMarks<std::set<std::int64_t>>(
        source, [first](store::Database& db) { return store::daysWithEntries(db, first, FirstDayOfNextMonth(first)); });
}

std::array<bool, 12> monthsToMark(const store::OpenCalendar& source, int year)
{
    return readMarks<std::array<bool, 12>>(source,
                                           [year](store::Database& db) { return store::monthsWithEntries(db, year); });
}

}  // namespace qd::calendar
