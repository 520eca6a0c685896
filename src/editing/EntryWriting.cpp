#include "editing/EntryWriting.h"

#include "platform/Services.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace qd::editing {
namespace {

// One entry per slot or row is kept by the file itself, so an entry another
// window stored after the day was shown is met only here.
bool placeAlreadyTaken(const std::exception& error)
{
    const auto* sqlError = dynamic_cast<const SQLite::Exception*>(&error);
    return sqlError && sqlError->getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE;
}

}  // namespace

WriteOutcome writeEntry(const std::function<void()>& write, const QString& takenMessage, const QString& takenTitle,
                        const QString& afterwards)
{
    try {
        write();
        return WriteOutcome::Written;
    } catch (const std::exception& error) {
        const bool taken = placeAlreadyTaken(error);
        const QString text = taken ? takenMessage
                                   : QStringLiteral("The calendar file could not be written, so nothing was changed:\n%1")
                                         .arg(QString::fromLocal8Bit(error.what()));
        platform::dialogs().message(text + QStringLiteral("\n\n") + afterwards,
                                    taken ? takenTitle : QStringLiteral("Not saved"), platform::Buttons::OK,
                                    platform::Icon::Exclamation);
        return taken ? WriteOutcome::PlaceTaken : WriteOutcome::Failed;
    }
}

}  // namespace qd::editing
