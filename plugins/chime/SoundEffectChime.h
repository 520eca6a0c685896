// The chime through the default audio output, as a plugin the program
// loads at the first chime.
#pragma once

#include "platform/qt/ChimeBackend.h"

#include <QObject>

#include <memory>

class QSoundEffect;

namespace qd::plugins {

class SoundEffectChime final : public QObject, public platform::ChimeBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilldayChimeBackend_iid)
    Q_INTERFACES(qd::platform::ChimeBackend)

public:
    SoundEffectChime();
    ~SoundEffectChime() override;
    bool play() override;

private:
    std::unique_ptr<QSoundEffect> effect_;  // null where there is no audio output
};

}  // namespace qd::plugins
