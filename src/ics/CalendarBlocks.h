// The calendars of an iCalendar text, found by their BEGIN and END lines
// without parsing: each calendar's own lines, and the text of each
// component in it. The import parses one component at a time, so the file
// is never held as one tree of objects.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace qd::ics {

struct CalendarBlocks {
    // BEGIN:VCALENDAR, the calendar's properties and END:VCALENDAR.
    QByteArray calendar;
    // Each component from its BEGIN line through its END line, in the
    // file's order; views into the text given.
    std::vector<QByteArrayView> components;
};

// Only calendars that end (END:VCALENDAR) are given.
std::vector<CalendarBlocks> calendarBlocks(const QByteArray& text);

// The component's name on the first line of `block` ("VEVENT"), in upper case.
QByteArray componentName(QByteArrayView block);

}  // namespace qd::ics
