// The date-time properties of a component with their TZID honoured: a time
// with a TZID means that zone's wall-clock time, found in the file's own
// VTIMEZONE first, then in the system's zone database. Without the zone, a
// moved occurrence or an extra date would land hours away from where the
// file put it.
#pragma once

#include <libical/ical.h>

#include <QString>

namespace qd::ics {

// The property's value (DTSTART, DTEND, DUE, RECURRENCE-ID, EXDATE, or the
// start of an RDATE) in the zone it names. A TZID that neither the file nor
// the system knows leaves the time floating.
icaltimetype zonedTime(icalproperty* property);

// The first property of `kind` in the component, zoned; a null time when the
// component has none.
icaltimetype zonedTime(icalcomponent* component, icalproperty_kind kind);

// One occurrence's original start as the same text whichever way the file
// writes it: UTC for a zoned time, as written for a floating time or a date.
// The series' own occurrences and the components that move one of them
// (RECURRENCE-ID) are matched by it.
QString occurrenceKey(icaltimetype start);

// Seconds from `start` to `end` on one clock: both zoned, or both floating
// (as when a span carries no zone).
std::int64_t secondsBetween(icaltimetype start, icaltimetype end);

}  // namespace qd::ics
