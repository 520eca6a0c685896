#include "startup/ApplicationLook.h"

#include "shared/WidgetLook.h"

#include <QApplication>

namespace qd::startup {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Quillday"));
    // The program ends when its main window closes for good, not when the
    // splash closes on the way to it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
}

}  // namespace qd::startup
