/*
 * Turns a plain Esc that reaches the window into a click on its cancel button, by an event filter
 * installed on the window itself.
 */
#include "shared/CancelKey.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace qd {
namespace {

// Sees the key once no control of the window has taken it.
class EscapePresses final : public QObject {
public:
    EscapePresses(QWidget* window, QAbstractButton* cancel) : QObject(window), cancel_(cancel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // With Shift, Ctrl or another modifier held, the key passes through untouched.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                cancel_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton* cancel_;
};

}  // namespace

void makeCancelButton(QWidget* window, QAbstractButton* cancel)
{
    // The window is the filter's parent and deletes it.
    window->installEventFilter(new EscapePresses(window, cancel));
}

}  // namespace qd
