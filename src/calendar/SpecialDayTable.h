// The special days the title, the views and the holiday names use, loaded
// from the open calendar into the program variables (SpecialDayMonths,
// SpecialDayDays, SpecialDayNames, SpecialDayLast).
#pragma once

namespace qd::store {
class Database;
}

namespace qd::calendar {

// Reads the SpecialDays table in calendar order into the table of at most
// 50 entries; rows beyond the 50th (put there by another tool) are skipped.
void loadSpecialDays(store::Database& db);

}  // namespace qd::calendar
