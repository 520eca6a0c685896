// The names the day header, the month view's asterisks and the week view
// show for a date: the fixed and floating holidays, the daylight-saving
// change days and the user's special days (the loaded special-day table).
#pragma once

#include "shared/Date.h"

#include <QString>

namespace qd::calendar {

// Everything that falls on d's day, joined by " ** " in this order: the one
// holiday or observance that holds, "Daylight Savings Time Ends", then the
// special days in table order. Empty when nothing does. The time of day is
// ignored.
QString HolidayName(Date d);

}  // namespace qd::calendar
