// The reminder chime.
#pragma once

namespace qd::platform {

class Chime {
public:
    virtual ~Chime() = default;
    // Starts the chime and returns at once.
    virtual void play() = 0;
};

}  // namespace qd::platform
