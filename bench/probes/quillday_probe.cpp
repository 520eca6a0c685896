// The program's own start, from the splash window to the day view painted,
// with the splash's wait of 1.5 s as the user has it (the benchmark takes it
// off); it opens ./Quillday.mdb. With
// "switches N from YYYY-MM-DD" it then steps through N days from that date.
#include "ProbeRun.h"
#include "dayview/frmDisplayDay.h"
#include "platform/qt/QtServices.h"
#include "startup/ApplicationLook.h"
#include "startup/frmSplash.h"
#include "startup/mdiStart.h"

#include <QDate>
#include <QTimer>
#include <QToolButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qd::startup::setUpApplication();
    qd::platform::QtServices services;

    const QStringList arguments = QApplication::arguments();
    const QDate from = QDate::fromString(arguments.value(int(arguments.indexOf(QStringLiteral("from"))) + 1), Qt::ISODate);
    bool moved = false;
    qd::bench::ProbeRun probe(arguments, [&] {
        qd::dayview::frmDisplayDay* view = qd::startup::mdiStart::instance()->dayView();
        if (!moved && from.isValid()) {
            moved = true;
            view->showDate(qd::Date::fromYmd(from.year(), unsigned(from.month()), unsigned(from.day())));
            return;
        }
        view->cmdNext->click();
    });
    probe.watch("frmDisplayDay");

    qd::startup::frmSplash::open();
    return QApplication::exec();
}
