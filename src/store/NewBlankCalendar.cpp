#include "store/NewBlankCalendar.h"

#include "store/CopyTarget.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"

namespace qd::store {

void createBlankCalendar(Database& open, const QString& templatePath, const QString& targetPath)
{
    Database::verify(templatePath);
    const CopyTarget target(open.path(), targetPath);
    copyClosedFile(templatePath, targetPath);
}

}  // namespace qd::store
