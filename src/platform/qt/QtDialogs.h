// Message and input boxes as Qt dialogs.
#pragma once

#include "platform/Dialogs.h"

namespace qd::platform {

class QtDialogs final : public Dialogs {
public:
    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
};

}  // namespace qd::platform
