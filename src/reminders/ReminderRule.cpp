#include "reminders/ReminderRule.h"

#include "store/Entries.h"

namespace qd::reminders {

bool ReminderRule::isLit(Date day, int slot, Date calendarNow)
{
    return store::slotStart(day, slot) <= calendarNow;
}

bool ReminderRule::isDue(Date day, int slot, Date calendarNow) const
{
    return store::slotStart(day, slot).addMinutes(-settings_.leadMinutes) <= calendarNow;
}

std::optional<int> ReminderRule::nextDue(Date day, const store::SlotRows& rows, int lastReminded, Date calendarNow) const
{
    if (!settings_.on)
        return std::nullopt;
    for (int r = lastReminded + 1; r <= store::LastSlot; ++r)
        if (!rows[r].isFree() && !rows[r].struck && isDue(day, r, calendarNow))
            return r;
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
