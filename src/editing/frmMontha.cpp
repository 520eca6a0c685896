#include "editing/frmMontha.h"

namespace qd::editing {

void openCopyPicker(const CopyStrip&) {}

}  // namespace qd::editing
