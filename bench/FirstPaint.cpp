#include "FirstPaint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace qd::bench {
namespace {

// Notes a paint event of the window or of a control in it (a step that
// changes only some controls repaints only them); the paint itself (the
// rest of the window is painted in the same pass, then flushed to the
// screen) is done when the round of events that delivered it returns.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == window_)
            painted_ = true;
        return false;
    }

private:
    QWidget* window_;
    bool painted_ = false;
};

}  // namespace

bool waitForPaint(QWidget* window)
{
    PaintWatch watch(window);
    // Wakes the wait for events when nothing else does.
    QTimer wake;
    wake.start(50);
    const QDeadlineTimer deadline(5000);
    while (!watch.painted() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return watch.painted();
}

}  // namespace qd::bench
