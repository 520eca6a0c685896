/*
 * Carries a to-do's row through an iCalendar file: one function builds the property with the row
 * counted from 1, the other reads it back counted from 0.
 */
#include "ics/QuilldayProperties.h"

#include "store/Rows.h"

#include <QByteArray>

namespace qd::ics {

icalproperty* newToDoRowProperty(int formLocation)
{
    icalproperty* property = icalproperty_new_x(QByteArray::number(formLocation + 1).constData());
    icalproperty_set_x_name(property, ToDoRowName);
    return property;
}

std::optional<int> toDoRowOf(icalcomponent* toDo)
{
    for (icalproperty* p = icalcomponent_get_first_property(toDo, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(toDo, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), ToDoRowName) != 0)
            continue;
        bool ok = false;
        // A value of "7" gives row 6. Text that is no number leaves `ok` false, and the loop tries
        // the next property.
        const int shown = QByteArray(icalproperty_get_x(p)).trimmed().toInt(&ok);
        if (ok && shown >= 1 && shown <= store::ToDoRows)
            return shown - 1;
    }
    return std::nullopt;
}

}  // namespace qd::ics
