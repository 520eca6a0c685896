// The anchor's start: a plain Qt window that opens ./Quillday.mdb, reads
// one day and paints it. With "switches N from YYYY-MM-DD" it then steps
// through N days from that date.
#include "../PlainDayWindow.h"
#include "ProbeRun.h"
#include "store/Database.h"

#include <QDate>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto db = qd::store::Database::open(QStringLiteral("Quillday.mdb"));
    const QStringList arguments = QApplication::arguments();
    QDate from = QDate::fromString(arguments.value(int(arguments.indexOf(QStringLiteral("from"))) + 1), Qt::ISODate);
    if (!from.isValid())
        from = QDate::currentDate();
    qd::bench::PlainDayWindow window(*db, qd::Date::fromYmd(from.year(), unsigned(from.month()), unsigned(from.day())));
    window.setObjectName(QStringLiteral("PlainDayWindow"));
    qd::bench::ProbeRun probe(arguments, [&] { window.next->click(); });
    probe.watch("PlainDayWindow");
    window.show();
    return QApplication::exec();
}
