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
    return readMarks<std::array<bool, 12>>(source, [year](store::Database& db) {
        std::array<bool, 12> marked{};
        for (unsigned month = 1; month <= 12; ++month) {
            const Date first = Date::fromYmd(year, month, 1);
            const Date last = FirstDayOfNextMonth(first).addDays(-1);
            marked[month - 1] = store::hasEntries(db, store::EntryKind::Appointment, first, last)
                                || store::hasEntries(db, store::EntryKind::ToDo, first, last);
        }
        return marked;
    });
}

}  // namespace qd::calendar
