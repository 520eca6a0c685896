// The bundled chime through the default audio output; the desktop bell
// where there is no audio device.
#pragma once

#include "platform/Chime.h"

#include <memory>

class QSoundEffect;

namespace qd::platform {

class QtChime final : public Chime {
public:
    QtChime();
    ~QtChime() override;
    void play() override;

private:
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace qd::platform
