/*
 * Reads a week of appointments or to-do items in one query and deals the rows into seven lists,
 * one a day, each row turned to text by the line function for its type.
 */
#include "calendar/WeekLines.h"

#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"

namespace qd::calendar {
namespace {

// The rows come in order of time; each day's list keeps that order.
template <class Row>
std::array<std::vector<WeekLine>, 7> linesOf(const store::Recordset<Row>& rows, Date monday,
                                              QString (*line)(const Row&))
{
    std::array<std::vector<WeekLine>, 7> week;
    // The whole-day distance from `monday` is the list index: a row dated two days later goes to
    // week[2], whatever its time. Rows must therefore lie within the seven days, 0 to 6, which the
    // query's limits have to ensure.
    for (const Row& row : rows.rows())
        week[std::size_t(row.date.wholeDay() - monday.wholeDay())].push_back({row.FormLocation, line(row)});
    return week;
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

std::array<std::vector<WeekLine>, 7> weekLines(store::Database& db, Date monday, bool appointments)
{
    // The day after the seventh, given to either query as the limit of its range.
    const Date end = monday.addDays(7);
    if (appointments)
        return linesOf(store::Recordset<store::Appointment>(db, store::queries::appointmentsFromUntil(monday, end)),
                       monday, appointmentLine);
    return linesOf(store::Recordset<store::ToDoItem>(db, store::queries::toDosFromUntil(monday, end)), monday,
                   toDoLine);
}

}  // namespace qd::calendar
