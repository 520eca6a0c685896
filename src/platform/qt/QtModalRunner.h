// Shows a window application-modal and waits in a local event loop until it
// is closed.
#pragma once

#include "platform/ModalRunner.h"

namespace qd::platform {

class QtModalRunner final : public ModalRunner {
public:
    void run(QWidget& window) override;
};

}  // namespace qd::platform
