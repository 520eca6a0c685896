// Esc presses a window's cancel button, wherever the focus is in the window.
#pragma once

class QAbstractButton;
class QWidget;

namespace qd {

void makeCancelButton(QWidget* window, QAbstractButton* cancel);

}  // namespace qd
