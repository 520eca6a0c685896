// Handing the entry an editor shows to the copy picker.
#pragma once

#include "editing/frmMontha.h"

namespace qd::editing {

// Opens the picker on the shown day's month with no dates picked yet, for
// the entry in vars().SelectedRow as the editor shows it (unsaved edits
// included); the strip's date and slot or row are filled in here.
void copyEntryToOtherDays(const store::OpenCalendar& calendar, bool appointment, CopyStrip strip);

}  // namespace qd::editing
