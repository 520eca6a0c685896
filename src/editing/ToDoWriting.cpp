#include "editing/ToDoWriting.h"

#include "platform/Services.h"
#include "shared/Format.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace qd::editing {
namespace {

// One item per row is kept by the file itself; an item that the copy picker
// stored on a day after that day was shown is met only here.
bool rowAlreadyTaken(const std::exception& error)
{
    const auto* sqlError = dynamic_cast<const SQLite::Exception*>(&error);
    return sqlError && sqlError->getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE;
}

}  // namespace

bool writeToDo(const std::function<void()>& write, Date day, int row)
{
    try {
        write();
        return true;
    } catch (const std::exception& error) {
        if (rowAlreadyTaken(error)) {
            platform::dialogs().message(
                QStringLiteral("Another to-do item is already stored in row %1 of %2, so nothing was changed."
                               "\n\nThis window stays open so that nothing you typed is lost. When you close "
                               "it, the day is shown again as stored.")
                    .arg(row + 1)
                    .arg(Format(day, u"dddd, mmmm d, yyyy")),
                QStringLiteral("Row taken"), platform::Buttons::OK, platform::Icon::Exclamation);
            return false;
        }
        platform::dialogs().message(
            QStringLiteral("The calendar file could not be written, so nothing was changed:\n%1\n\nThis window "
                           "stays open so that nothing you typed is lost.")
                .arg(QString::fromLocal8Bit(error.what())),
            QStringLiteral("Not saved"), platform::Buttons::OK, platform::Icon::Exclamation);
        return false;
    }
}

}  // namespace qd::editing
