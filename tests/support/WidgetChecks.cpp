#include "support/WidgetChecks.h"

#include "platform/Printer.h"
#include "shared/Pictures.h"

#include <QLabel>
#include <QTest>

namespace qd::test {

bool ticked(const QLabel* box)
{
    return box->pixmap().cacheKey() == pictures::checkedBox().cacheKey();
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString atZone(int zone, const QString& text)
{
    return QString(platform::ZoneColumns * (zone - 1), u' ') + text;
}

}  // namespace qd::test
