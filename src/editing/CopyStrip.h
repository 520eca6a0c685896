// The entry handed to the copy picker, as the editor shows it at the moment
// of copying (unsaved edits included). The kind comes from
// vars().CopyingAppointment.
#pragma once

#include "shared/Date.h"

#include <QString>

namespace qd::editing {

struct CopyStrip {
    Date date;                // the source day
    QString apptTime;         // appointments: start time text, e.g. 6:30a
    QString apptEndTime;      // appointments: end time text, e.g. 7:29a
    QString text;             // title
    QString memo;             // details text
    int formLocation = 0;     // slot (appointments) or row (to-do items)
    int additionalTimePeriods = 0;  // appointments: extra slots
};

}  // namespace qd::editing
