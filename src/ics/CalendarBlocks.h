// The calendars of an iCalendar text, found by their BEGIN and END lines
// without parsing, as the text is read: each calendar's own lines, and the
// text of each component in it. The import parses one component at a time,
// so the file is never held as one tree of objects, nor whole in memory.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <functional>

class QIODevice;

namespace qd::ics {

// Calendars are counted from 0 in the order their BEGIN:VCALENDAR lines come.
struct CalendarVisits {
    // Each component from its BEGIN line through its END line, in the
    // file's order.
    std::function<void(int calendar, QByteArrayView component)> component;
    // At the calendar's END:VCALENDAR, with BEGIN:VCALENDAR, the calendar's
    // properties and END:VCALENDAR; a calendar cut short never ends.
    std::function<void(int calendar, const QByteArray& lines)> ended;
};

// Reads `in` to its end; overlong lines are left out (InputLimits.h) and
// named in `overlongLines`.
void scanCalendars(QIODevice& in, QStringList& overlongLines, const CalendarVisits& visits);

// The component's name on the first line of `block` ("VEVENT"), in upper case.
QByteArray componentName(QByteArrayView block);

}  // namespace qd::ics
