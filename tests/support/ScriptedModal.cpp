/*
 * Notes the window's name, shows it to the next handler and closes it if the handler did not.
 */
#include "support/ScriptedModal.h"

#include <QTest>
#include <QWidget>

namespace qd::test {

void ScriptedModal::run(QWidget& window)
{
    shown << window.objectName();
    if (handlers.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected modal window ") + window.objectName()), __FILE__, __LINE__);
        window.close();
        return;
    }
    // Taken off the queue before it runs, so a modal window opened inside it gets the next
    // handler.
    Handler handler = std::move(handlers.front());
    handlers.pop_front();
    window.show();
    handler(window);
    if (window.isVisible())
        window.close();
}

}  // namespace qd::test
