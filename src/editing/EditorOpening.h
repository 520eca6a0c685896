// Opening the entry editors modally over the day view, on the slot or row
// the user asked for. The main window connects the day view's requests here.
#pragma once

class QWidget;

namespace qd::dayview {
class DayPage;
}

namespace qd::editing {

// The appointment editor on slot 0..28 of the shown day, over `owner`.
void openAppointmentEditor(dayview::DayPage& day, int slot, QWidget* owner);
// The to-do editor on row 0..23 of the shown day, over `owner`.
void openToDoEditor(dayview::DayPage& day, int row, QWidget* owner);

}  // namespace qd::editing
