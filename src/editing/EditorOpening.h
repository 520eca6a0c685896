// Opening the entry editors over the day view, modally: by a click on a
// slot or row, by typed times and numbers, and by pending jumps.
#pragma once

namespace qd::dayview {
class frmDisplayDay;
}

namespace qd::editing {

// The appointment editor on slot 0..28 of the shown day.
void openAppointmentEditor(dayview::frmDisplayDay& dayView, int slot);
// The to-do editor on row 0..23 of the shown day.
void openToDoEditor(dayview::frmDisplayDay& dayView, int row);

}  // namespace qd::editing
