// Where the mapping of an entry puts its component, one property at a time
// in the order they are written: libical's objects (ComponentBuilder.h), as
// the sync sends and compares them, or iCalendar text exactly as libical
// writes those objects (ComponentTextWriter.h), for the export's hundred
// thousand components.
#pragma once

#include <libical/ical.h>

#include <QByteArray>

namespace qd::ics {

class ComponentSink {
public:
    virtual ~ComponentSink() = default;

    virtual void begin(icalcomponent_kind kind) = 0;
    // UID, SUMMARY or DESCRIPTION, in UTF-8.
    virtual void text(icalproperty_kind kind, const QByteArray& utf8) = 0;
    // DTSTAMP, DTSTART, DTEND, DUE or COMPLETED: a date, a floating time or
    // a time in UTC.
    virtual void time(icalproperty_kind kind, const icaltimetype& time) = 0;
    virtual void status(icalproperty_status status) = 0;
    virtual void transparent() = 0;
    virtual void everyYear() = 0;                 // RRULE:FREQ=YEARLY
    virtual void toDoRow(int formLocation) = 0;   // the planner's own property
    virtual void end() = 0;
};

}  // namespace qd::ics
