// A push button whose caption wraps over several lines: many windows put
// whole phrases on narrow buttons. The caption keeps its access key.
#pragma once

#include <QPushButton>

namespace qd {

class WrappingButton final : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qd
