/*
 * Answers every timing question from the settings and the moments passed in, changing nothing.
 * nextToRemind picks the candidate slot, dueAt gives its moment, and nextDue joins the two; the
 * appointment overload first lays its list out as slot rows. Callers carry lastReminded from one
 * call to the next.
 */
#include "reminders/ReminderRule.h"

#include "store/Entries.h"

#include <algorithm>

namespace qd::reminders {

bool ReminderRule::isLit(Date day, int slot, Date calendarNow)
{
    return store::slotStart(day, slot) <= calendarNow;
}

Date ReminderRule::dueAt(Date day, int slot) const
{
    return store::slotStart(day, slot).addMinutes(-settings_.leadMinutes);
}

std::optional<int> ReminderRule::nextToRemind(const store::SlotRows& rows, int lastReminded) const
{
    if (!settings_.on)
        return std::nullopt;
    // The max keeps a value below -1 from indexing before slot 0. With lastReminded 4, slot 5
    // free, 6 struck and 7 titled, the answer is 7.
    for (int r = std::max(lastReminded + 1, 0); r <= store::LastSlot; ++r)
        if (!rows[r].isFree() && !rows[r].struck)
            return r;
    return std::nullopt;
}

// Slots fall due in their order, so the first one to remind that is not due
// yet ends the scan.
std::optional<int> ReminderRule::nextDue(Date day, const store::SlotRows& rows, int lastReminded, Date calendarNow) const
{
    const std::optional<int> next = nextToRemind(rows, lastReminded);
    if (next && isDue(day, *next, calendarNow))
        return next;
    return std::nullopt;
}

std::optional<int> ReminderRule::nextDue(Date day, const std::vector<store::Appointment>& appointments,
                                         int lastReminded, Date calendarNow) const
{
    return nextDue(day, store::slotRows(appointments), lastReminded, calendarNow);
}

bool ReminderRule::offersReturnToToday(Date systemNow, Date offerAt) const
{
    return settings_.on && offerAt <= systemNow;
}

}  // namespace qd::reminders
