#include "dayview/DayViewWarmUp.h"

#include "shared/Pictures.h"
#include "shared/WidgetLook.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace qd::dayview {
namespace {

// Drawing a text once loads the font from the system and rasterises its
// glyphs into the font's cache, which the window's first paint then reuses.
void drawOnce(QPainter& painter, const QFont& font)
{
    painter.setFont(font);
    painter.drawText(QPointF(0, 20), QStringLiteral("0123456789:apv ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                    " abcdefghijklmnopqrstuvwxyz,.@"));
}

}  // namespace

void prepareDayViewLook()
{
    // The command buttons show their pictures at these two sizes.
    for (const QIcon& icon : {pictures::previousDay(), pictures::month(), pictures::nextDay()})
        icon.pixmap(16, 16);
    for (const QIcon& icon : {pictures::file(), pictures::print(), pictures::search(), pictures::help(),
                              pictures::week()})
        icon.pixmap(28, 28);
    pictures::checkedBox();
    pictures::uncheckedBox();
    pictures::computerPicture();
    pictures::hourglassIcon();
    pictures::hourglassDisabled();

    QImage canvas(400, 30, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    QFont rows = QApplication::font();
    drawOnce(painter, rows);
    rows.setBold(true);
    drawOnce(painter, rows);
    drawOnce(painter, designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
}

}  // namespace qd::dayview
