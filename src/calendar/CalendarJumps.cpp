#include "calendar/CalendarJumps.h"

#include <QCoreApplication>
#include <QMetaMethod>

namespace qd::calendar {

CalendarJumps& CalendarJumps::instance()
{
    // Owned by the application, so it goes before the event loop does.
    static CalendarJumps* jumps = new CalendarJumps(QCoreApplication::instance());
    return *jumps;
}

CalendarJumps::CalendarJumps(QObject* parent) : QObject(parent) {}

bool CalendarJumps::weekViewConnected() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&CalendarJumps::weekChosen));
}

}  // namespace qd::calendar
