// Which days and months hold entries, for the marks of the month and year
// views. Only the Date column is read (the index on Date, FormLocation
// answers alone), never the entries themselves. Days are whole days and
// travel as bound parameters.
#pragma once

#include "shared/Date.h"

#include <array>
#include <cstdint>
#include <set>

namespace qd::store {

class Database;

enum class EntryKind { Appointment, ToDo };

// The whole days (Date::wholeDay) from `first` up to, but not including,
// `end` that hold an appointment or a to-do item, in one statement.
std::set<std::int64_t> daysWithEntries(Database& db, Date first, Date end);

// For January (0) to December (11) of `year`: whether the month holds an
// appointment or a to-do item. One statement, prepared once for the twelve
// months, stops at the first entry found in each.
std::array<bool, 12> monthsWithEntries(Database& db, int year);

// How many entries of `kind` another tool stored on a day before
// FirstCalendarDay (`before`) or after LastCalendarDay (`after`): days no
// calendar holds, which a search of every date passes over.
std::int64_t entriesOnDaysNoCalendarHolds(Database& db, EntryKind kind, bool before, bool after);

}  // namespace qd::store
