// Message boxes and input boxes.
#pragma once

#include <QString>

#include <optional>

namespace qd::platform {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Icon { None, Exclamation };
enum class Answer { OK, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the text and waits for a button; closing the box counts as
    // Cancel (No where there is no Cancel, OK for an OK box).
    virtual Answer message(const QString& text, const QString& title, Buttons buttons = Buttons::OK,
                           Icon icon = Icon::None) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}) = 0;
};

}  // namespace qd::platform
