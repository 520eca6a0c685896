#include "shared/FocusMarker.h"

#include "shared/Colours.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>

namespace qd {
namespace {

constexpr int FrameWidth = 2;

// What the frame stands on: the first filled back behind the control.
QColor backAround(const QWidget* control)
{
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return control->palette().color(QPalette::Window);
}

class FocusMarker final : public QFocusFrame {
public:
    using QFocusFrame::QFocusFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!widget())
            return;
        QPainter painter(this);
        const QColor colour = colours::markOn(backAround(widget()), widget()->palette().color(QPalette::Highlight));
        painter.setPen(QPen(colour, FrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(FrameWidth / 2.0, FrameWidth / 2.0, -FrameWidth / 2.0, -FrameWidth / 2.0));
    }
};

// The control the user sees as focused: a date picker rather than the text
// box inside it that takes its keys.
QWidget* shownControl(QWidget* focus)
{
    while (focus && focus->parentWidget() && focus->parentWidget()->focusProxy() == focus)
        focus = focus->parentWidget();
    return focus;
}

}  // namespace

void markFocusEverywhere()
{
    static bool marking = false;
    if (marking)
        return;
    marking = true;
    // The frame lives in the window of the control it frames and goes with
    // that window; a new one is made for the next.
    auto marker = std::make_shared<QPointer<FocusMarker>>();
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [marker](QWidget*, QWidget* now) {
        QWidget* control = shownControl(now);
        if (!control || control->isWindow()) {
            if (*marker)
                (*marker)->setWidget(nullptr);
            return;
        }
        if (!*marker)
            *marker = new FocusMarker;
        (*marker)->setWidget(control);
        // Above the controls beside it: rows of a grid stand edge to edge.
        (*marker)->raise();
    });
}

}  // namespace qd
