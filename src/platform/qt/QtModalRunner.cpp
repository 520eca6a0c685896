#include "platform/qt/QtModalRunner.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace qd::platform {
namespace {

// Ends the wait when the window hides (closing hides it before any
// deferred deletion). A hide the window system makes on its own (the user
// minimising the window) is not an answer: the wait goes on.
class HideWatcher final : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void QtModalRunner::run(QWidget& window)
{
    // The keyboard goes back to the window that had it, so its access keys
    // work at once, even on a desktop that does not hand the focus back.
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> guard(&window);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    if (window.isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
}

}  // namespace qd::platform
