// Message and input boxes that answer from a script and remember what they showed.
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace qd::test {

struct ShownMessage {
    QString text;
    QString title;
    platform::Buttons buttons;
    platform::Icon icon;
};

class FakeDialogs final : public platform::Dialogs {
public:
    // Answers for the next message boxes, in order; without one a box gets
    // its first button (OK or Yes).
    std::deque<platform::Answer> answers;
    // Replies for the next input boxes; nothing means Cancel.
    std::deque<std::optional<QString>> inputs;

    std::vector<ShownMessage> messages;
    QStringList prompts;

    platform::Answer message(const QString& text, const QString& title, platform::Buttons buttons,
                             platform::Icon icon) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
};

}  // namespace qd::test
