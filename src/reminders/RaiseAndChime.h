// How the reminder windows get noticed while the user works in other
// programs: they stay above every other window on the desktop and come back
// to the front with a chime.
#pragma once

#include <Qt>

class QWidget;

namespace qd::reminders {

// A top-level window with a title bar and only its close box, kept above
// every other window. The stay-on-top flag is given when the window is made:
// set on a shown window it would hide it, and a hidden window ends its modal
// wait. No minimise box either: a minimised window is hidden too.
inline constexpr Qt::WindowFlags AlertWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                                    | Qt::WindowStaysOnTopHint;

// Brings the shown window to the front with the keyboard, then starts one
// chime; returns at once.
void raiseAndChime(QWidget& window);

}  // namespace qd::reminders
