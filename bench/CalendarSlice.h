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

}  // namespace qd::bench
