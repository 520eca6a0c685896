#include "SoundEffectChime.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace qd::plugins {

SoundEffectChime::SoundEffectChime()
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    effect_ = std::make_unique<QSoundEffect>();
    // The sound is in the program's own resources, which the plugin shares.
    effect_->setSource(QUrl(QStringLiteral("qrc:/sounds/chime.wav")));
}

SoundEffectChime::~SoundEffectChime() = default;

bool SoundEffectChime::play()
{
    if (!effect_ || effect_->status() == QSoundEffect::Error)
        return false;
    effect_->play();
    return true;
}

}  // namespace qd::plugins
