// A clock the test sets.
#pragma once

#include "platform/Clock.h"

namespace qd::test {

class FakeClock final : public platform::Clock {
public:
    Date time = Date::fromYmdHms(2001, 3, 15, 9, 0, 0);
    Date now() const override { return time; }
};

}  // namespace qd::test
