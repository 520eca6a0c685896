/*
 * Converts between whole seconds and OLE day numbers, whose fraction is added away from zero.
 */
#include "shared/Date.h"

#include <cmath>

namespace qd {

Date Date::fromOle(double ole)
{
    const double whole = std::trunc(ole);
    // -1.25 gives 21600 seconds, so 06:00 on day -1, and ole() returns -1.25 again.
    const auto fractionSeconds = std::llround(std::fabs(ole - whole) * SecondsPerDay);
    return Date(static_cast<std::int64_t>(whole) * SecondsPerDay + fractionSeconds);
}

double Date::ole() const
{
    const auto day = wholeDay();
    const double fraction = double(secondsIntoDay()) / SecondsPerDay;
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

}  // namespace qd
