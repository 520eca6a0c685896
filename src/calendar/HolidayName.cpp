#include "calendar/HolidayName.h"

#include "shared/ProgramVariables.h"

#include <array>

namespace qd::calendar {

namespace {

struct FixedDay {
    unsigned month;
    unsigned day;
    const char* name;
};

// A weekday of a month picked by where the month ends around it: the date
// `leavesMonthAfter` days away lies in another month, the date
// `staysInMonthAfter` days away still in this one (0 when only the first test
// counts). The third Monday, for instance, is the Monday whose date 14 days
// earlier is still in its month and 21 days earlier is not.
struct FloatingDay {
    unsigned month;
    unsigned weekday;  // Monday = 1 ... Sunday = 7
    int leavesMonthAfter;  // days, negative for earlier dates
    int staysInMonthAfter;
    const char* name;
};

constexpr std::array fixedDays{
    FixedDay{1, 1, "New Year's Day (legal holiday)"},
    FixedDay{2, 14, "Valentine's Day"},
    FixedDay{3, 17, "Saint Patrick's Day"},
    FixedDay{7, 4, "Independence Day (legal holiday)"},
    FixedDay{10, 31, "Halloween"},
    FixedDay{11, 11, "Veteran's Day (legal holiday)"},
    FixedDay{12, 25, "Christmas (legal holiday)"},
};

constexpr std::array floatingDays{
    FloatingDay{1, 1, -21, -14, "Martin Luther King, Jr Day (legal holiday)"},
    FloatingDay{2, 1, -21, -14, "President's Day (legal holiday)"},
    FloatingDay{6, 7, -21, -14, "Father's Day"},
    FloatingDay{11, 4, -28, -21, "Thanksgiving Day (legal holiday)"},
    FloatingDay{10, 1, -14, -7, "Columbus Day (legal holiday)"},
    FloatingDay{5, 7, -14, -7, "Mother's Day"},
    // The Wednesday of the last full Sunday-to-Saturday week of April.
    FloatingDay{4, 3, 10, 3, "Administrative Assistants' Day"},
    FloatingDay{9, 1, -7, 0, "Labor Day (legal holiday)"},
    FloatingDay{4, 7, -7, 0, "Daylight Savings Time Starts"},
    FloatingDay{5, 1, 7, 0, "Memorial Day (legal holiday)"},
};

// Not one of the exclusive rules above: it is named alongside Halloween.
constexpr FloatingDay daylightSavingEnds{10, 7, 7, 0, "Daylight Savings Time Ends"};

bool fallsOn(const FixedDay& rule, Date d)
{
    return d.month() == rule.month && d.day() == rule.day;
}

bool fallsOn(const FloatingDay& rule, Date d)
{
    return d.weekdayMondayFirst() == rule.weekday && d.month() == rule.month
        && d.addDays(rule.leavesMonthAfter).month() != rule.month
        && d.addDays(rule.staysInMonthAfter).month() == rule.month;
}

QString holidayOrObservance(Date d)
{
    for (const auto& rule : fixedDays) {
        if (fallsOn(rule, d))
            return QString::fromUtf8(rule.name);
    }
    for (const auto& rule : floatingDays) {
        if (fallsOn(rule, d))
            return QString::fromUtf8(rule.name);
    }
    return {};
}

void appendName(QString& names, const QString& name)
{
    if (!names.isEmpty())
        names += QStringLiteral(" ** ");
    names += name;
}

}  // namespace

QString HolidayName(Date d)
{
    QString names = holidayOrObservance(d);
    if (fallsOn(daylightSavingEnds, d))
        appendName(names, QString::fromUtf8(daylightSavingEnds.name));

    const auto& table = vars();
    for (int i = 0; i <= table.SpecialDayLast; ++i) {
        const auto entry = std::size_t(i);
        if (table.SpecialDayMonths[entry] == d.month() && table.SpecialDayDays[entry] == d.day())
            appendName(names, table.SpecialDayNames[entry]);
    }
    return names;
}

}  // namespace qd::calendar
