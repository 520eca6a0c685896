// The calendar's present moment: the computer's clock plus the user's
// adjustment of whole hours (vars().TimeAdjustHours). It decides which day
// is today, which slots have started and when reminders are due.
#pragma once

#include "reminders/ReminderRule.h"
#include "shared/Date.h"

#include <QString>

namespace qd::reminders {

Date calendarNow();

// The program's reminder rule: the reminder switch of the settings row with
// the lead time and clock adjustment the program has taken up from it.
ReminderRule programReminderRule(bool remindersOn);

// The reminder window's text: the slot's time, then the title on a line of
// its own (a bare carriage return between, as the text is kept).
QString reminderText(const QString& slotTime, const QString& title);

}  // namespace qd::reminders
