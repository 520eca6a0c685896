// The copy picker: copies one appointment or to-do item to dates picked on
// two month calendars or generated from a date range.
#pragma once

#include <QString>

namespace qd::editing {

// What is copied, as the editor shows it at the moment of copying (unsaved
// edits included). The kind comes from vars().CopyingAppointment.
struct CopyStrip {
    QString date;             // source date, "MMM  Dd,  yyyy"
    QString apptTime;         // appointments: start time text, e.g. 6:30a
    QString apptEndTime;      // appointments: end time text, e.g. 7:29a
    QString text;             // title
    QString memo;             // details text
    int formLocation = 0;     // slot (appointments) or row (to-do items)
    int additionalTimePeriods = 0;  // appointments: extra slots
};

// Shows the picker modally on vars().MonthViewMonth with the picks in
// vars().CopyTargetDates / CopyTargetCount; returns when it has closed.
void openCopyPicker(const CopyStrip& strip);

}  // namespace qd::editing
