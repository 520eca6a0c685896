/*
 * Turns a null lookup into a StoreError, so callers of file() need no null check.
 */
#include "store/OpenCalendar.h"

#include "store/StoreError.h"

namespace qd::store {

Database& OpenCalendar::file() const
{
    Database* open = get();
    if (!open)
        throw StoreError(QStringLiteral("No calendar is open."));
    return *open;
}

}  // namespace qd::store
