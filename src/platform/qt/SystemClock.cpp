/*
 * Builds a Date from a single reading of the local time, so that day and time cannot fall on
 * different sides of midnight.
 */
#include "platform/qt/SystemClock.h"

#include <QDateTime>

namespace qd::platform {

Date SystemClock::now() const
{
    const QDateTime local = QDateTime::currentDateTime();
    const QDate day = local.date();
    const QTime time = local.time();
    return Date::fromYmdHms(day.year(), unsigned(day.month()), unsigned(day.day()), time.hour(), time.minute(),
                            time.second());
}

}  // namespace qd::platform
