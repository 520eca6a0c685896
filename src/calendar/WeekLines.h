// The lines the week view lists for a day's entries.
#pragma once

#include "store/Rows.h"

#include <QString>

#include <vector>

namespace qd::store {
class Database;
}

namespace qd::calendar {

struct WeekLine {
    int formLocation;  // slot 0..28 or to-do row 0..23
    QString text;
};

// One day's appointments (or to-do items) as the week view lists them, in
// order of time. Throws StoreError when the file cannot be read.
std::vector<WeekLine> dayLines(store::Database& db, Date day, bool appointments);

// "09:00a-09:59a  Dentist": the start, the end of the last slot covered
// (29 minutes into it) and the title.
QString appointmentLine(const store::Appointment& appointment);
// "Completed       > Call Ann" or "Not Completed> Call Ann".
QString toDoLine(const store::ToDoItem& item);

}  // namespace qd::calendar
