// The occurrences of a recurring event on the days an import covers. Its
// rules are followed from the first of those days on, not through the years
// before them; its extra dates (RDATE) join them; the dates it excludes
// (EXDATE) and the occurrences other components move (RECURRENCE-ID) are
// left out. Every time honours its TZID. A series stops at the first day
// that has more occurrences than places (29 slots and 24 rows): the rest
// could only be skipped, and an event repeating every second would fill the
// memory and the report first.
#pragma once

#include "ics/DateRange.h"

#include <libical/ical.h>

#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

namespace qd::ics {

struct Occurrence {
    Date start;                  // on the computer's clock
    std::int64_t seconds = 0;    // length; 0 when the event gives none
    QString key;                 // the original start, as occurrenceKey() writes it
};

struct Occurrences {
    std::vector<Occurrence> found;   // in time order
    // A day had more occurrences than places: the later ones were left out.
    bool cut = false;
    // The rule repeats so often before the days that following it there
    // would never end (a COUNT rule cannot start later); none were taken.
    bool tooDenseToFollow = false;
};

// `moved` holds the keys of the occurrences other components replace.
Occurrences occurrencesOn(icalcomponent* event, const DateRange& days, const QSet<QString>& moved);

}  // namespace qd::ics
