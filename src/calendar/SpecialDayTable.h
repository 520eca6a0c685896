// The special days the title, the views and the holiday names use, loaded
// from the open calendar into the program variables (SpecialDayMonths,
// SpecialDayDays, SpecialDayNames, SpecialDayLast).
#pragma once

#include "store/Rows.h"

#include <vector>

namespace qd::store {
class Database;
}

namespace qd::calendar {

// Reads the SpecialDays table in calendar order into the table of at most
// 50 entries; rows beyond the 50th (put there by another tool) are not
// named on any day. Returns every row read, those beyond the 50th too, so
// that the special days editor can list them all. Throws StoreError when
// the file cannot be read; the table then keeps what it held.
std::vector<store::SpecialDay> loadSpecialDays(store::Database& db);

}  // namespace qd::calendar
