// The days a command works on, both ends included.
#pragma once

#include "shared/Date.h"

namespace qd::ics {

struct DateRange {
    Date first = Date::fromYmd(100, 1, 1);
    Date last = Date::fromYmd(9999, 12, 31);

    bool contains(Date moment) const { return moment.wholeDay() >= first.wholeDay() && moment.wholeDay() <= last.wholeDay(); }
};

}  // namespace qd::ics
