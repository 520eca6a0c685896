// The moment a window is on the screen: its first paint event, handled.
// Showing a window only asks for it; under a window manager the paint comes
// after the manager's round trip, so a benchmark that stops at show() plus
// one round of events times less than the user waits for.
#pragma once

class QWidget;

namespace qd::bench {

// Handles events until `window`, or a control in it, has handled a paint
// event (counting from this call), at most five seconds; false when none came.
bool waitForPaint(QWidget* window);

}  // namespace qd::bench
