#include "calendar/SpecialDayTable.h"

#include "shared/ProgramVariables.h"
#include "store/Queries.h"
#include "store/Recordset.h"

namespace qd::calendar {

void loadSpecialDays(store::Database& db)
{
    auto& table = vars();
    table.SpecialDayLast = -1;
    const store::Recordset<store::SpecialDay> specialDays(db, store::queries::specialDaysInCalendarOrder());
    for (const auto& row : specialDays.rows()) {
        if (table.SpecialDayLast + 1 == ProgramVariables::SpecialDayCapacity)
            break;
        ++table.SpecialDayLast;
        const auto entry = std::size_t(table.SpecialDayLast);
        table.SpecialDayMonths[entry] = Byte(row.Month);
        table.SpecialDayDays[entry] = Byte(row.Day);
        table.SpecialDayNames[entry] = row.Text;
    }
}

}  // namespace qd::calendar
