/*
 * Reads the special days in one query, copies as many as fit into the shared program variables and
 * returns the full list.
 */
#include "calendar/SpecialDayTable.h"

#include "shared/ProgramVariables.h"
#include "store/Queries.h"
#include "store/Recordset.h"

#include <algorithm>

namespace qd::calendar {

std::vector<store::SpecialDay> loadSpecialDays(store::Database& db)
{
    // Runs before the table is touched, so a throw here leaves the earlier entries and their count
    // in place.
    const store::Recordset<store::SpecialDay> specialDays(db, store::queries::specialDaysInCalendarOrder());
    auto& table = vars();
    // The last valid index, not a count: -1 means empty, and HolidayName loops up to and including
    // it.
    table.SpecialDayLast = -1;
    const auto loaded = std::min<std::size_t>(specialDays.rows().size(), ProgramVariables::SpecialDayCapacity);
    for (std::size_t entry = 0; entry < loaded; ++entry) {
        const store::SpecialDay& row = specialDays.rows()[entry];
        table.SpecialDayMonths[entry] = Byte(row.Month);
        table.SpecialDayDays[entry] = Byte(row.Day);
        table.SpecialDayNames[entry] = row.Text;
        table.SpecialDayLast = Integer(entry);
    }
    return specialDays.rows();
}

}  // namespace qd::calendar
