// The computer's clock. Nothing else in the program reads the time.
#pragma once

#include "shared/Date.h"

namespace qd::platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;
};

}  // namespace qd::platform
