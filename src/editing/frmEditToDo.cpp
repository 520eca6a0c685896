#include "editing/EditorOpening.h"

namespace qd::editing {

void openToDoEditor(dayview::frmDisplayDay&, int) {}

}  // namespace qd::editing
