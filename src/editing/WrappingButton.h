// A push button whose caption wraps over several lines: the editors'
// captions are whole phrases on narrow buttons. The caption keeps its
// access key.
#pragma once

#include <QPushButton>

namespace qd::editing {

class WrappingButton final : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qd::editing
