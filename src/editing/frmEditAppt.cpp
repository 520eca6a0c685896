#include "editing/EditorOpening.h"

namespace qd::editing {

void openAppointmentEditor(dayview::frmDisplayDay&, int) {}

}  // namespace qd::editing
