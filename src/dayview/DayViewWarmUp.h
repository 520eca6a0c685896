// What the day view's first showing asks of the desktop, fetched ahead of
// time: the theme's button icons, the program's pictures and the glyphs of
// the day's fonts. The start-up runs it while the splash window waits, so
// the day appears without that pause.
#pragma once

namespace qd::dayview {

void prepareDayViewLook();

}  // namespace qd::dayview
