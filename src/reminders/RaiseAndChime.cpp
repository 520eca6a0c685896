/*
 * Brings a window to the front, then plays the chime.
 */
#include "reminders/RaiseAndChime.h"

#include "platform/Services.h"

namespace qd::reminders {

void raiseAndChime(QWidget& window)
{
    platform::bringToFront(window);
    platform::chime().play();
}

}  // namespace qd::reminders
