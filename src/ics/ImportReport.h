// The short report an import ends with: per kind of entry, how many were
// imported and which were skipped and why.
#pragma once

#include "ics/CalendarReading.h"

namespace qd::ics {

QString importReport(const ReadCalendar& read, const store::BatchOutcome& outcome, const DateRange& recurrences,
                     store::BatchMode mode);

}  // namespace qd::ics
