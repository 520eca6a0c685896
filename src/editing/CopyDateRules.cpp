/*
 * Walks the days from start to end, collecting those the rule accepts.
 */
#include "editing/CopyDateRules.h"

namespace qd::editing {

bool copiesTo(CopyRule rule, Date day)
{
    const unsigned weekday = day.weekdayMondayFirst();
    switch (rule) {
    case CopyRule::EveryDay: return true;
    case CopyRule::Weekday: return weekday <= 5;
    // The single-day rules carry the Monday-first numbers, so Sunday matches 7.
    default: return weekday == unsigned(rule);
    }
}

RuleDates datesByRule(CopyRule rule, Date start, Date end, int limit)
{
    RuleDates result;
    const Date last = end.datePart();
    for (Date day = start.datePart(); day <= last && int(result.dates.size()) < limit; day = day.addDays(1))
        if (copiesTo(rule, day))
            result.dates.push_back(day);
    // With limit 3, daily from the 1st, an end on the 3rd gives false and on the 4th true.
    result.limitReached = !result.dates.empty() && int(result.dates.size()) == limit
                          && result.dates.back().addDays(1) <= last;
    return result;
}

}  // namespace qd::editing
