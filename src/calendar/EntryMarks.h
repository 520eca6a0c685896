// What the month and year views mark, read from the calendar their source
// gives at the moment of asking. A file that cannot be read gets a message
// and leaves the view without marks; no calendar open leaves it without
// marks too.
#pragma once

#include "shared/Date.h"
#include "store/OpenCalendar.h"

#include <array>
#include <cstdint>
#include <set>

namespace qd::calendar {

// The whole days of the month that starts at `first` that hold entries.
std::set<std::int64_t> daysToMark(const store::OpenCalendar& source, Date first);

// For January (0) to December (11) of `year`: whether the month holds entries.
std::array<bool, 12> monthsToMark(const store::OpenCalendar& source, int year);

}  // namespace qd::calendar
