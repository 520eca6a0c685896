// The one reminder rule, used by the day view and by quillday-reminders:
// which of today's appointments is reminded, and from what moment on. It
// knows no widgets: the day view hands in what its rows show, the agent what
// the calendar holds for them.
#pragma once

#include "shared/Date.h"
#include "store/Rows.h"

#include <array>
#include <optional>

namespace qd::reminders {

// What one slot shows, as far as its reminder goes.
struct ReminderSlot {
    bool showsTitle = false;  // an appointment starts here (not a free slot, nor an earlier one's continuation)
    bool struckOut = false;   // done: never reminded
};
using ReminderSlots = std::array<ReminderSlot, store::AppointmentSlots>;

// When the reminder of slot 0..28 of `day` falls due: `leadMinutes` before
// the slot starts, by the calendar's clock.
Date reminderDueAt(Date day, int slot, int leadMinutes);

// Whether the reminder of slot 0..28 of `day` is due by `now` (however long
// ago that was).
bool reminderDue(Date day, int slot, int leadMinutes, Date now);

// The first slot after `lastReminded` (-1: none yet) that is reminded, due
// by `now` or not: the scan never goes back before the last slot reminded.
std::optional<int> nextReminderSlot(const ReminderSlots& shown, int lastReminded);

// The first slot after `lastReminded` whose reminder is due by `now`.
std::optional<int> nextDueReminder(Date day, const ReminderSlots& shown, int lastReminded, int leadMinutes, Date now);

}  // namespace qd::reminders
