/*
 * Prepares the shared copy variables and completes the strip from the shown day and selected row
 * before the picker opens.
 */
#include "editing/EntryCopy.h"

#include "calendar/MonthStepping.h"
#include "shared/ProgramVariables.h"

namespace qd::editing {

void copyEntryToOtherDays(const store::OpenCalendar& calendar, bool appointment, CopyStrip strip)
{
    auto& v = vars();
    v.CopyTargetCount = 0;
    v.CopyingAppointment = appointment;
    v.MonthViewMonth = calendar::FirstDayOfMonth(v.DisplayDate);
    // The strip is the function's own copy, so the caller's stays unchanged.
    strip.date = v.DisplayDate;
    strip.formLocation = v.SelectedRow;
    openCopyPicker(calendar, strip);
}

}  // namespace qd::editing
