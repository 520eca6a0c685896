// The computer's local clock, to the second.
#pragma once

#include "platform/Clock.h"

namespace qd::platform {

class SystemClock final : public Clock {
public:
    Date now() const override;
};

}  // namespace qd::platform
