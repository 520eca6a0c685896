// Writes a calendar as iCalendar text: appointments as events, to-do items
// as to-dos due on their day, special days as yearly all-day events.
#pragma once

#include "ics/DateRange.h"

#include <QStringList>

class QIODevice;

namespace qd::store {
class Database;
}

namespace qd::ics {

// Entries of the days in `range`, and every special day; what was left out,
// each with its reason. Throws StoreError when the calendar cannot be read,
// std::runtime_error when `out` cannot be written.
QStringList exportCalendar(store::Database& db, const DateRange& range, QIODevice& out);

}  // namespace qd::ics
