#include "platform/qt/QtServices.h"
#include "shared/WidgetLook.h"
#include "startup/frmSplash.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillday"));
    // The program ends when its main window closes for good, not when the
    // splash closes on the way to it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(qd::designFont(QStringLiteral("MS Sans Serif"), 8.25));
    qd::platform::QtServices services;
    qd::startup::frmSplash::open();
    return QApplication::exec();
}
