/*
 * Supplies the icons, pixmaps and mouse pointers, most of them painted in code on a small
 * transparent canvas. Each painted picture is made on the first request, kept in a function-local
 * static and handed out as a copy. Many icons ask the desktop's icon theme first and use the
 * painted picture when the theme has none. Coordinates are pixels of the canvas size passed to
 * drawn(), so changing a size means redoing the shapes.
 */
#include "shared/Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace qd::pictures {
namespace {

QPixmap drawn(int width, int height, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(width, height);
    // A new pixmap's contents are undefined until filled; transparent lets the background show
    // around the shape.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QIcon themed(const char* name, const QPixmap& fallback)
{
    // The fallback is an argument, so it is painted even when the theme supplies the icon.
    return QIcon::fromTheme(QString::fromLatin1(name), QIcon(fallback));
}

void drawBox(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // A 1-pixel pen is centred on its line, so edges at .5 cover whole pixels and stay sharp under
    // antialiasing. The other outlines at .5 rely on this too.
    p.drawRect(QRectF(1.5, 1.5, 10, 10));
}

void drawMonitor(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 60), 1.5));
    p.setBrush(QColor(200, 200, 215));
    p.drawRoundedRect(QRectF(3, 4, 26, 18), 2, 2);
    p.setBrush(QColor(60, 90, 200));
    // The screen goes on after the casing, whose fill would otherwise cover it.
    p.drawRect(QRectF(6, 7, 20, 12));
    p.setBrush(QColor(200, 200, 215));
    p.drawRect(QRectF(13, 22, 6, 4));
    p.drawRect(QRectF(8, 26, 16, 3));
}

void drawHourglass(QPainter& p, const QColor& sand, const QColor& glass)
{
    p.setPen(QPen(glass, 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath outline;
    outline.moveTo(4, 2);
    outline.lineTo(16, 2);
    // The outline passes through (10, 10) twice, which makes two triangles meeting at the waist.
    outline.lineTo(10, 10);
    outline.lineTo(16, 18);
    outline.lineTo(4, 18);
    outline.lineTo(10, 10);
    outline.closeSubpath();
    p.drawPath(outline);
    QPainterPath grains;
    grains.moveTo(6, 17);
    grains.lineTo(14, 17);
    grains.lineTo(10, 12);
    grains.closeSubpath();
    p.fillPath(grains, sand);
}

QPixmap arrow(bool pointsLeft)
{
    return drawn(24, 24, [pointsLeft](QPainter& p) {
        QPainterPath path;
        if (pointsLeft) {
            path.moveTo(3, 12); path.lineTo(13, 3); path.lineTo(13, 8); path.lineTo(21, 8);
            path.lineTo(21, 16); path.lineTo(13, 16); path.lineTo(13, 21);
        } else {
            // The left arrow mirrored about the middle, each x becoming 24 - x: the tip at 3 moves
            // to 21. A change to one shape needs the same change in the other.
            path.moveTo(21, 12); path.lineTo(11, 3); path.lineTo(11, 8); path.lineTo(3, 8);
            path.lineTo(3, 16); path.lineTo(11, 16); path.lineTo(11, 21);
        }
        path.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(path);
    });
}

// An arrow that ends at a bar: to the first or the last of a series.
QPixmap arrowToBar(bool pointsLeft)
{
    return drawn(24, 24, [pointsLeft](QPainter& p) {
        // The arrow shifts 3 pixels to make room for the bar: the left tip moves from 3 to 6,
        // clear of the bar that ends at 4.
        p.drawPixmap(pointsLeft ? 3 : -3, 0, arrow(pointsLeft));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(pointsLeft ? QRectF(1, 3, 3, 18) : QRectF(20, 3, 3, 18));
    });
}

QPixmap calendarPage(bool weekRows)
{
    return drawn(24, 24, [weekRows](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 19, 18));
        p.fillRect(QRectF(3, 4, 18, 4), QColor(200, 0, 0));
        p.setPen(QPen(Qt::gray, 1));
        for (int i = 1; i < (weekRows ? 5 : 4); ++i)
            p.drawLine(QPointF(3, 8 + i * (weekRows ? 2.6 : 3.3)), QPointF(21, 8 + i * (weekRows ? 2.6 : 3.3)));
        if (!weekRows)
            for (int i = 1; i < 4; ++i)
                p.drawLine(QPointF(3 + i * 4.5, 8), QPointF(3 + i * 4.5, 21));
    });
}

}  // namespace

QPixmap checkedBox()
{
    // A static inside the function, not at namespace scope, because a QPixmap needs the
    // application object to exist first.
    static const QPixmap picture = drawn(14, 14, [](QPainter& p) {
        drawBox(p);
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(6, 9.5), QPointF(10, 4)}));
    });
    return picture;
}

QPixmap uncheckedBox()
{
    static const QPixmap picture = drawn(14, 14, drawBox);
    return picture;
}

QPixmap computerPicture()
{
    static const QPixmap picture = drawn(32, 32, drawMonitor);
    return picture;
}

QIcon computerIcon()
{
    // Loaded from the program's Qt resources, not painted here.
    static const QIcon icon(QStringLiteral(":/pictures/quillday-icon.png"));
    return icon;
}

QPixmap hourglassIcon()
{
    static const QPixmap picture = drawn(20, 20, [](QPainter& p) { drawHourglass(p, QColor(220, 160, 0), Qt::black); });
    return picture;
}

QPixmap hourglassDisabled()
{
    // The same shape in greys, so it lines up with hourglassIcon() when one replaces the other.
    static const QPixmap picture = drawn(20, 20, [](QPainter& p) { drawHourglass(p, Qt::lightGray, Qt::gray); });
    return picture;
}

QCursor entryPointer()
{
    // The hot spot (10, 10) is the hourglass's waist, the centre of the 20-pixel picture.
    static const QCursor pointer(hourglassIcon(), 10, 10);
    return pointer;
}

QCursor freePointer()
{
    // Scaling from 24 to 16 pixels takes the tip from (21, 12) to (14, 8), which is the hot spot.
    // Change the arrow or the size and this point must follow.
    static const QCursor pointer(arrow(false).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation), 14, 8);
    return pointer;
}

QIcon previousDay()
{
    static const QIcon icon = themed("go-previous", arrow(true));
    return icon;
}

QIcon nextDay()
{
    static const QIcon icon = themed("go-next", arrow(false));
    return icon;
}

QIcon firstPage()
{
    static const QIcon icon = themed("go-first", arrowToBar(true));
    return icon;
}

QIcon previousPage()
{
    return previousDay();
}

QIcon nextPage()
{
    return nextDay();
}

QIcon lastPage()
{
    static const QIcon icon = themed("go-last", arrowToBar(false));
    return icon;
}

QPixmap ruledPaper()
{
    static const QPixmap picture = drawn(64, 24, [](QPainter& p) {
        p.fillRect(QRect(0, 0, 64, 24), QColor(250, 244, 222));
        p.setPen(QPen(QColor(214, 226, 240), 1));
        // The line at 23.5 fills the bottom pixel row, so copies stacked on one another show one
        // rule every 24 pixels.
        p.drawLine(QPointF(0, 23.5), QPointF(64, 23.5));
    });
    return picture;
}

QIcon month()
{
    static const QIcon icon = themed("x-office-calendar", calendarPage(false));
    return icon;
}

QIcon week()
{
    // No theme lookup here: the picture with week rows is used on every desktop.
    static const QIcon icon(calendarPage(true));
    return icon;
}

QIcon goToDay()
{
    static const QIcon icon = themed("go-jump", drawn(24, 24, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 4.5, 13, 15));
        p.fillRect(QRectF(3, 5, 12, 3), QColor(200, 0, 0));
        QPainterPath arrowHead;
        arrowHead.moveTo(22, 13);
        arrowHead.lineTo(15, 7);
        arrowHead.lineTo(15, 19);
        arrowHead.closeSubpath();
        p.setBrush(Qt::black);
        p.drawPath(arrowHead);
        // The shaft starts on the page and overlaps the base of the head at x = 15, so the two
        // join without a gap.
        p.drawRect(QRectF(9.5, 11.5, 6, 3));
    }));
    return icon;
}

QIcon file()
{
    static const QIcon icon = themed("folder", drawn(24, 24, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(2.5, 7.5, 19, 13));
        // The tab's lower edge lies on the folder's upper edge at 7.5, so they share one line.
        p.drawRect(QRectF(2.5, 4.5, 8, 3));
    }));
    return icon;
}

QIcon print()
{
    static const QIcon icon = themed("document-print", drawn(24, 24, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 11, 8));
        p.setBrush(QColor(120, 120, 120));
        // Painted between the two sheets: the body hides the lower end of the sheet going in, and
        // the sheet coming out lies over the body.
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 14.5, 11, 7));
    }));
    return icon;
}

QIcon search()
{
    static const QIcon icon = themed("edit-find", drawn(24, 24, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(220, 240, 255));
        p.drawEllipse(QRectF(3, 3, 12, 12));
        // The handle starts just outside the rim, which crosses the diagonal at about 13.2; the
        // 2-pixel pen closes the gap.
        p.drawLine(QPointF(13.5, 13.5), QPointF(21, 21));
    }));
    return icon;
}

QIcon help()
{
    static const QIcon icon = themed("help-browser", drawn(24, 24, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QFont font = p.font();
        font.setBold(true);
        // Sized in pixels, not points, so the question mark fits the circle whatever the screen's
        // resolution.
        font.setPixelSize(15);
        p.setFont(font);
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    }));
    return icon;
}

}  // namespace qd::pictures
