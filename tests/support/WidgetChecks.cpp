/*
 * Reads what controls show and sends them the mouse and key events of a user. The events go
 * straight to the given widget through QTest or QApplication.
 */
#include "support/WidgetChecks.h"

#include "platform/Printer.h"
#include "shared/WidgetLook.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

namespace qd::test {

bool ticked(const QLabel* box)
{
    return isTicked(box);
}

QStringList listLines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void moveOver(QWidget* widget)
{
    // The point lies inside the widget, in its own coordinates; the event needs it in screen
    // coordinates as well.
    const QPointF at(2, 2);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

bool tabsThrough(const QList<QWidget*>& order)
{
    for (qsizetype i = 0; i < order.size(); ++i) {
        // The focus is checked before each Tab, so the first widget must hold it already. The last
        // one gets a Tab too, but where that leads is not checked.
        if (QApplication::focusWidget() != order[i]) {
            qWarning("Tab stop %lld is %s, not %s", static_cast<long long>(i),
                     QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing",
                     qPrintable(order[i]->objectName()));
            return false;
        }
        QTest::keyClick(order[i], Qt::Key_Tab);
    }
    return true;
}

// With zones of 14 columns, zone 3 puts 28 blanks before the text and zone 1 none.
QString atZone(int zone, const QString& text)
{
    // The recording printer drops trailing blanks, so an empty text is an empty line.
    return text.isEmpty() ? text : QString(platform::ZoneColumns * (zone - 1), u' ') + text;
}

}  // namespace qd::test
