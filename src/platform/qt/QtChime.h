// The bundled chime through the default audio output; the desktop bell
// where there is no audio device. The audio objects are made at the first
// chime, so a start-up that never chimes never loads the audio back end.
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
    bool prepared_ = false;
    std::unique_ptr<QSoundEffect> effect_;  // null where there is no audio output
};

}  // namespace qd::platform
