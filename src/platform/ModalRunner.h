// Showing a window modally: the caller waits until the window closes and
// then reads what it left in the program variables.
#pragma once

class QWidget;

namespace qd::platform {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Returns when the window has been closed (and, with WA_DeleteOnClose,
    // before it is deleted).
    virtual void run(QWidget& window) = 0;
};

}  // namespace qd::platform
