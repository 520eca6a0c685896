/*
 * Sorts an SQLite exception into a StoreError kind, putting a plain phrase before SQLite's own
 * text where the cause is a known state of the file or disk.
 */
#include "store/SqliteFailure.h"

#include <sqlite3.h>

namespace qd::store {

StoreError storeFailure(const SQLite::Exception& error)
{
    using Kind = StoreError::Kind;
    const QString reason = QString::fromUtf8(error.what());
    // Tested on the extended code first: the primary code, SQLITE_CONSTRAINT, has no case below
    // and would end as Other.
    if (error.getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE)
        return StoreError(reason, Kind::PlaceTaken);
    switch (error.getErrorCode()) {
    case SQLITE_READONLY: return StoreError(QStringLiteral("the file is read-only (%1)").arg(reason), Kind::ReadOnly);
    case SQLITE_FULL: return StoreError(QStringLiteral("the disk is full (%1)").arg(reason), Kind::DiskFull);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreError(QStringLiteral("another program is using the file (%1)").arg(reason), Kind::Locked);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return StoreError(QStringLiteral("the file is damaged (%1)").arg(reason), Kind::Damaged);
    default: return StoreError(reason, Kind::Other);
    }
}

}  // namespace qd::store
