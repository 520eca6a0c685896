#include "reminders/ReminderRule.h"

#include "store/Entries.h"

namespace qd::reminders {

Date reminderDueAt(Date day, int slot, int leadMinutes)
{
    return store::slotStart(day, slot).addMinutes(-leadMinutes);
}

bool reminderDue(Date day, int slot, int leadMinutes, Date now)
{
    return reminderDueAt(day, slot, leadMinutes) <= now;
}

std::optional<int> nextReminderSlot(const ReminderSlots& shown, int lastReminded)
{
    for (int r = std::max(lastReminded + 1, 0); r <= store::LastSlot; ++r)
        if (shown[r].showsTitle && !shown[r].struckOut)
            return r;
    return std::nullopt;
}

// Slots come due in their order, so the first slot reminded that is not due
// yet ends the scan.
std::optional<int> nextDueReminder(Date day, const ReminderSlots& shown, int lastReminded, int leadMinutes, Date now)
{
    const std::optional<int> next = nextReminderSlot(shown, lastReminded);
    if (next && reminderDue(day, *next, leadMinutes, now))
        return next;
    return std::nullopt;
}

}  // namespace qd::reminders
