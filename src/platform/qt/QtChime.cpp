#include "platform/qt/QtChime.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace qd::platform {

QtChime::QtChime() = default;

QtChime::~QtChime() = default;

void QtChime::play()
{
    if (!prepared_) {
        prepared_ = true;
        if (!QMediaDevices::defaultAudioOutput().isNull()) {
            effect_ = std::make_unique<QSoundEffect>();
            effect_->setSource(QUrl(QStringLiteral("qrc:/sounds/chime.wav")));
        }
    }
    if (effect_ && effect_->status() != QSoundEffect::Error)
        effect_->play();
    else
        QApplication::beep();
}

}  // namespace qd::platform
