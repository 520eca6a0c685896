// The month and year views are one window each: asked for again while open,
// a view draws its new month (year) in place and comes to the front.
#pragma once

#include "platform/Services.h"
#include "shared/WidgetLook.h"
#include "store/OpenCalendar.h"

#include <QPointer>

namespace qd::calendar {

// `View` is built on `source` and has load(), which draws it from scratch.
template <class View>
View* openSingleView(QPointer<View>& current, store::OpenCalendar source)
{
    // A closed view waits for its deletion; a new one takes its place.
    if (current && current->isVisible()) {
        current->source_ = std::move(source);
        current->load();
    } else {
        current = new View(std::move(source));
        centreOnScreen(current);
    }
    current->showNormal();
    current->setFocus();
    platform::bringToFront(*current);
    return current;
}

}  // namespace qd::calendar
