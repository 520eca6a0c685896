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
    if (view) {
        const bool reopened = !view->isVisible();
        view->source_ = std::move(source);
        view->load();
        // Opened again, it stands where a new one would.
        if (reopened)
            centreOnScreen(view);
    } else {
        view = current.hold(new View(std::move(source)));
        centreOnScreen(view);
    }
    view->showNormal();
    view->setFocus();
    platform::bringToFront(*view);
    return view;
}

}  // namespace qd::calendar
