// The one window of a kind that may be open at a time, for the windows
// that open in place of, or over, the one already open.
#pragma once

#include <QPointer>

namespace qd {

template <class Window>
class SingleWindow {
public:
    // The window open now, or null. One closed a moment ago that waits for
    // its deletion is not open any more.
    Window* open() const { return window_ && window_->isVisible() ? window_.data() : nullptr; }
    // The window held, open or closed (hidden, for a window kept for its next opening).
    Window* held() const { return window_.data(); }
    // `window` is the one from now on.
    Window* hold(Window* window)
    {
        window_ = window;
        return window;
    }

private:
    QPointer<Window> window_;
};

}  // namespace qd
