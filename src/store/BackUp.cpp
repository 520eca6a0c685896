/*
 * Puts a CopyTarget claim around a whole-file copy in either direction; the named local keeps the
 * target locked until the copy returns.
 */
#include "store/BackUp.h"

#include "store/CopyTarget.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"

namespace qd::store {

void backUpCalendar(Database& open, const QString& targetPath)
{
    const CopyTarget target(open.path(), targetPath);
    copyOpenDatabase(open, targetPath);
}

void restoreBackUp(const QString& backUpPath, const QString& targetPath)
{
    const CopyTarget target(targetPath);
    copyClosedFile(backUpPath, targetPath);
}

}  // namespace qd::store
