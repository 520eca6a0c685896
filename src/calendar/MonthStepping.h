// Steps from a date to a neighbouring month, as the month view and the copy
// picker page through months. Each result keeps the argument's time of day;
// only its whole-day part decides the month.
#pragma once

#include "shared/Date.h"

namespace qd::calendar {

// The first day of d's month.
Date FirstDayOfMonth(Date d);
// The first day of the month after d's month (31 December gives 1 January).
Date FirstDayOfNextMonth(Date d);
// The last day of the month before d's month (28 or 29 February from March).
Date LastDayOfPreviousMonth(Date d);

}  // namespace qd::calendar
