/*
 * Opens the splash window and runs the event loop; services points to syncs, so syncs is declared
 * first and destroyed last.
 */
#include "platform/qt/QtServices.h"
#include "startup/ApplicationLook.h"
#include "startup/frmSplash.h"
#include "sync/BackgroundSync.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qd::startup::setUpApplication();
    qd::sync::BackgroundSyncs syncs;
    qd::platform::QtServices services(&syncs);
    qd::startup::frmSplash::open();
    return QApplication::exec();
}
