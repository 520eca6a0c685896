// The planner's dates as iCalendar times and back. The planner has no time
// zones: what it writes is floating local time, and what it reads is turned
// into the computer's local wall-clock time.
#pragma once

#include "shared/Date.h"

#include <libical/ical.h>

#include <QString>

#include <optional>

namespace qd::ics {

// libical writes and reads no later year: a date past it is written as
// 00000000T000000 and read as no date at all.
constexpr int LastCarriedYear = 3000;

// The time is a date of the calendar's years that libical cannot carry.
bool pastCarriedYears(const icaltimetype& time);

// A floating DATE-TIME (no time zone) at the moment's wall-clock time.
icaltimetype floatingDateTime(Date moment);
// A DATE value: the moment's day.
icaltimetype dateValue(Date day);

// The moment as the computer's local wall-clock time: floating times and
// dates as written, UTC and zoned times converted. Nothing for a null time or
// one outside the years the calendar file holds (100-9999).
std::optional<Date> localMoment(icaltimetype time);

// "M/D/YYYY", the planner's short date form; nothing when it is not a date.
std::optional<Date> parseShortDate(const QString& text);

}  // namespace qd::ics
