// Where the keyboard is, shown alike on every control: a frame around the
// control that has the focus. The desktop styles draw no focus mark on a
// list without a current line, on scroll bars or on picture buttons, and a
// thin dotted one elsewhere that is easily missed.
#pragma once

namespace qd {

// Frames the focused control in every window of the application from now
// on; once per application.
void markFocusEverywhere();

}  // namespace qd
