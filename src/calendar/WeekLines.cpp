#include "calendar/WeekLines.h"

#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"

namespace qd::calendar {
namespace {

template <class Row>
std::vector<WeekLine> linesOf(const store::Recordset<Row>& rows, QString (*line)(const Row&))
{
    std::vector<WeekLine> lines;
    lines.reserve(rows.rows().size());
    for (const Row& row : rows.rows())
        lines.push_back({row.FormLocation, line(row)});
    return lines;
}

}  // namespace

QString appointmentLine(const store::Appointment& appointment)
{
    return Format(appointment.time, u"Hh:Nna/p-") + Format(store::appointmentEnd(appointment), u"Hh:Nna/p  ")
           + appointment.Text;
}

QString toDoLine(const store::ToDoItem& item)
{
    return (item.Completed ? QStringLiteral("Completed       > ") : QStringLiteral("Not Completed> ")) + item.Text;
}

std::vector<WeekLine> dayLines(store::Database& db, Date day, bool appointments)
{
    if (appointments)
        return linesOf(store::Recordset<store::Appointment>(db, store::queries::appointmentsOnDay(day)),
                       appointmentLine);
    return linesOf(store::Recordset<store::ToDoItem>(db, store::queries::toDosOnDay(day)), toDoLine);
}

}  // namespace qd::calendar
