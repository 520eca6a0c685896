// A part of the heavy user's calendar as a calendar of its own: the same
// file with only the entries of some days, for the sync's benchmarks, whose
// server takes longer per object the more it holds.
#pragma once

#include "shared/Date.h"

#include <QString>

namespace qd::store {
class Database;
}

namespace qd::bench {

// Writes to `path` a copy of `calendar` keeping the appointments and to-do
// items of the days from `first` until `end` (and every special day).
void writeCalendarSlice(store::Database& calendar, Date first, Date end, const QString& path);

// Takes the spaces off the end of every title and details text in the
// calendar at `path`. Such a space does not come back from a server (the
// iCalendar reading simplifies a title's spaces; a description's last
// space is lost on the way), so a first sync with a server that holds the
// same entries does not pair those entries (a sixth of the heavy user's
// titles) and writes the details again (README.md).
void trimTrailingSpaces(const QString& path);

}  // namespace qd::bench
