#include "reminders/CalendarClock.h"

#include "platform/Services.h"
#include "shared/ProgramVariables.h"

namespace qd::reminders {

Date calendarNow()
{
    // The reminder switch plays no part in the clock.
    return programReminderRule(false).calendarNow(platform::clock().now());
}

ReminderRule programReminderRule(bool remindersOn)
{
    return ReminderRule({remindersOn, vars().ReminderLeadMinutes, vars().TimeAdjustHours});
}

QString reminderText(const QString& slotTime, const QString& title)
{
    return slotTime + QStringLiteral(" appointment: ") + QChar(u'\r') + title;
}

}  // namespace qd::reminders
