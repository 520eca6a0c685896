// The lines the week view lists for a day's entries.
#pragma once

#include "store/Rows.h"

#include <QString>

#include <array>
#include <vector>

namespace qd::store {
class Database;
}

namespace qd::calendar {

struct WeekLine {
    int formLocation;  // slot 0..28 or to-do row 0..23
    QString text;
};

// The appointments (or to-do items) of the seven days from `monday` as the
// week view lists them, one list a day in order of time, read in one
// statement. Throws StoreError when the file cannot be read.
std::array<std::vector<WeekLine>, 7> weekLines(store::Database& db, Date monday, bool appointments);

// "09:00a-09:59a  Dentist": the start, the end of the last slot covered
// (29 minutes into it) and the title.
QString appointmentLine(const store::Appointment& appointment);
// "Completed       > Call Ann" or "Not Completed> Call Ann".
QString toDoLine(const store::ToDoItem& item);

}  // namespace qd::calendar
