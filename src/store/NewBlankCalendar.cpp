/*
 * Makes a new calendar by copying a template file. Both checks on the template run before the
 * copy, so one that fails verification or holds an appointment or to-do is refused with nothing
 * copied. Other contents, such as special days, are not looked at.
 */
#include "store/NewBlankCalendar.h"

#include "store/CopyTarget.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"
#include "store/RowMapping.h"
#include "store/SqliteFailure.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace qd::store {
namespace {

// A template with entries would hand them to every calendar made from it.
void requireNoEntries(const QString& templatePath)
{
    try {
        SQLite::Database file(templatePath.toStdString(), SQLite::OPEN_READONLY);
        for (const char* table : {RowMapping<Appointment>::table, RowMapping<ToDoItem>::table}) {
            // EXISTS stops at the first row it finds and yields 0 or 1, so a full table costs no
            // more than a short one.
            SQLite::Statement any(file, std::string("SELECT EXISTS (SELECT 1 FROM ") + table + ")");
            any.executeStep();
            if (any.getColumn(0).getInt() != 0)
                throw StoreError(QStringLiteral("The template \"%1\" holds entries, so it is not a blank calendar.")
                                     .arg(templatePath));
        }
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

}  // namespace

void createBlankCalendar(Database& open, const QString& templatePath, const QString& targetPath)
{
    Database::verify(templatePath);
    requireNoEntries(templatePath);
    const CopyTarget target(open.path(), targetPath);
    copyClosedFile(templatePath, targetPath);
}

}  // namespace qd::store
