// Counts chimes instead of sounding them.
#pragma once

#include "platform/Chime.h"

namespace qd::test {

class FakeChime final : public platform::Chime {
public:
    int played = 0;
    void play() override { ++played; }
};

}  // namespace qd::test
