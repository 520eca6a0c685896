// The bundled chime through the default audio output; the desktop bell
// where there is no audio output or the audio plugin cannot be loaded. The
// plugin is loaded at the first chime, so a start-up that never chimes never
// loads the audio libraries.
#pragma once

#include "platform/Chime.h"

#include <memory>

class QPluginLoader;

namespace qd::platform {

class ChimeBackend;

class QtChime final : public Chime {
public:
    QtChime();
    ~QtChime() override;
    void play() override;

private:
    bool prepared_ = false;
    std::unique_ptr<QPluginLoader> plugin_;
    ChimeBackend* backend_ = nullptr;  // null when the plugin was not found
};

}  // namespace qd::platform
