#include "reminders/CalendarClock.h"

#include "platform/Services.h"
#include "shared/ProgramVariables.h"
#include "store/Entries.h"

namespace qd::reminders {

Date calendarNow()
{
    return platform::clock().now().addHours(vars().TimeAdjustHours);
}

bool slotStarted(Date day, int slot, Date now)
{
    return store::slotStart(day, slot) <= now;
}

QString reminderText(const QString& slotTime, const QString& title)
{
    return slotTime + QStringLiteral(" appointment: ") + QChar(u'\r') + title;
}

}  // namespace qd::reminders
