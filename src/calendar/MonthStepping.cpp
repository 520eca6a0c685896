/*
 * Reduces a date to its year and month, steps from there and rebuilds a date from day 1 plus the
 * seconds into the day.
 */
#include "calendar/MonthStepping.h"

namespace qd::calendar {

namespace {

Date firstDayOf(std::chrono::year_month month, Date timeOfDayFrom)
{
    return Date::fromDays(std::chrono::sys_days(month / 1)).addSeconds(timeOfDayFrom.secondsIntoDay());
}

std::chrono::year_month monthOf(Date d)
{
    const auto ymd = d.ymd();
    return ymd.year() / ymd.month();
}

}  // namespace

Date FirstDayOfMonth(Date d)
{
    return firstDayOf(monthOf(d), d);
}

Date FirstDayOfNextMonth(Date d)
{
    // A year_month carries December into the next year and has no day that the following month
    // might lack.
    return firstDayOf(monthOf(d) + std::chrono::months(1), d);
}

Date LastDayOfPreviousMonth(Date d)
{
    return FirstDayOfMonth(d).addDays(-1);
}

}  // namespace qd::calendar
