/*
 * Runs a piece of store work and turns a StoreError into a message and a false result; whatever
 * the work did before the throw is not undone here.
 */
#include "calendar/StoreRefusal.h"

#include "platform/Services.h"
#include "store/StoreError.h"

namespace qd::calendar {

bool tryOrTell(const std::function<void()>& work, const QString& lead, const QString& title)
{
    try {
        work();
        return true;
    } catch (const store::StoreError& error) {
        platform::dialogs().message(lead + error.message(), title, platform::Buttons::OK, platform::Icon::Exclamation);
        return false;
    }
}

}  // namespace qd::calendar
