// Text forms of dates and numbers, written with the pattern letters the
// windows and printouts use ("dddd, mmmm d, yyyy", "h:Nna/p", "00/" ...).
#pragma once

#include "shared/Date.h"

#include <QString>

namespace qd {

// Pattern letters are case-insensitive: d dd ddd dddd, m mm mmm mmmm (minutes
// when the last date-time letter before them was an hour), n nn, y yy yyyy,
// h hh, s ss. "AM/PM", "am/pm", "A/P" and "a/p" switch to a 12-hour clock
// and print in the letter case written. Everything else is literal.
QString Format(Date value, QStringView pattern);

// Number patterns: a run of '0's pads the number to that many digits; what
// follows the run is literal ("00/" writes 3 as "03/").
QString Format(long long value, QStringView pattern);

// The system's short date and long time forms (3/15/2001, 6:30:00 AM).
QString ShortDate(Date value);
QString LongTime(Date value);

}  // namespace qd
