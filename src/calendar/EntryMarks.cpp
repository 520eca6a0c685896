#include "calendar/EntryMarks.h"

#include "calendar/MonthStepping.h"
#include "platform/Services.h"
#include "store/Database.h"
#include "store/EntryDays.h"
#include "store/StoreError.h"

namespace qd::calendar {
namespace {

template <class Marks, class Read>
Marks readMarks(const store::OpenCalendar& source, Read read)
{
    store::Database* db = source.get();
    if (!db)
        return {};
    try {
        return read(*db);
    } catch (const store::StoreError& e) {
        platform::dialogs().message(
            QStringLiteral("The entries cannot be read from \"%1\": %2").arg(db->path(), e.message()),
            QStringLiteral("Cannot read database"), platform::Buttons::OK, platform::Icon::Exclamation);
        return {};
    }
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
