// The calendar's present moment: the computer's clock plus the user's
// adjustment of whole hours (vars().TimeAdjustHours). It decides which day
// is today, which slots have started and when reminders are due.
#pragma once

#include "shared/Date.h"

#include <QString>

namespace qd::reminders {

Date calendarNow();

// Slot 0..28 of `day` has started by `now`.
bool slotStarted(Date day, int slot, Date now);

// The reminder window's text: the slot's time, then the title on a line of
// its own (a bare carriage return between, as the text is kept).
QString reminderText(const QString& slotTime, const QString& title);

}  // namespace qd::reminders
