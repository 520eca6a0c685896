// The dates the copy-by-rule buttons generate between a start and an end
// date: every day, one day of the week, or every weekday.
#pragma once

#include "shared/Date.h"

#include <vector>

namespace qd::editing {

// The rule buttons in index order.
enum class CopyRule {
    EveryDay = 0,
    Monday = 1,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
    Sunday = 7,
    Weekday = 8,
};

struct RuleDates {
    std::vector<Date> dates;  // matching days from start on, at most `limit`, in order
    // The limit was met and the day after the last date still lies on or
    // before the end date (whether or not it matches the rule).
    bool limitReached = false;
};

// Whether `day` is one the rule copies to.
bool copiesTo(CopyRule rule, Date day);

// The matching days from `start` through `end`, stopping at `limit` dates.
RuleDates datesByRule(CopyRule rule, Date start, Date end, int limit);

}  // namespace qd::editing
