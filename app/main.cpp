#include "platform/qt/QtServices.h"
#include "startup/ApplicationLook.h"
#include "startup/frmSplash.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qd::startup::setUpApplication();
    qd::platform::QtServices services;
    qd::startup::frmSplash::open();
    return QApplication::exec();
}
