#include "startup/ApplicationLook.h"

#include "platform/DesktopEntry.h"
#include "shared/FocusMarker.h"
#include "shared/WidgetLook.h"

#include <QApplication>

namespace qd::startup {

void setUpApplication()
{
    // The window class is "Quillday" (the application name), which the menu
    // entry names as StartupWMClass; on Wayland the desktop file's name is
    // the window's application id. Either way the desktop ties the windows
    // to the menu entry and its icon.
    QApplication::setApplicationName(QStringLiteral("Quillday"));
    QApplication::setDesktopFileName(platform::DesktopEntry);
    // The program ends when its main window closes for good, not when the
    // splash closes on the way to it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    markFocusEverywhere();
}

}  // namespace qd::startup
