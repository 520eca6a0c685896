// The month and year views are one window each: asked for again while open,
// a view draws its new month (year) in place and comes to the front. Closing
// one only hides it, and the next opening draws in that same window: building
// its dozens of cells and its screen window anew took longer than drawing
// them.
#pragma once

#include "platform/Services.h"
#include "shared/SingleWindow.h"
#include "shared/WidgetLook.h"
#include "store/OpenCalendar.h"

namespace qd::calendar {

// `View` is built on `source` and has load(), which draws it from scratch.
template <class View>
View* openSingleView(SingleWindow<View>& current, store::OpenCalendar source)
{
    View* view = current.held();
    const bool shown = view && view->isVisible();
    if (view) {
        view->source_ = std::move(source);
        view->load();
    } else {
        view = current.hold(new View(std::move(source)));
    }
    // Opened again, it stands where a new one would.
    if (!shown)
        centreOnScreen(view);
    view->showNormal();
    view->setFocus();
    // A window shown anew comes up on top and takes the keyboard like any
    // new window; only one already shown, perhaps behind others, is brought
    // forward: asking for that again on a window shown anew cost the opening
    // about a quarter of its time on the processor.
    if (shown)
        platform::bringToFront(*view);
    return view;
}

}  // namespace qd::calendar
