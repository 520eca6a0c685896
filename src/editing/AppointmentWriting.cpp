#include "editing/AppointmentWriting.h"

#include "platform/Services.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace qd::editing {
namespace {

// One entry per slot is kept by the file itself; the day view learns of an
// entry that another window stored after the day was shown only here.
bool slotAlreadyTaken(const std::exception& error)
{
    const auto* sqlError = dynamic_cast<const SQLite::Exception*>(&error);
    return sqlError && sqlError->getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE;
}

}  // namespace

WriteOutcome writeAppointment(const std::function<void()>& write, const QString& slotTime)
{
    try {
        write();
        return WriteOutcome::Written;
    } catch (const std::exception& error) {
        if (slotAlreadyTaken(error)) {
            platform::dialogs().message(
                QStringLiteral("Another appointment is already stored at %1 on this day. It was put there after "
                               "the day was shown, so nothing was changed.\n\nThis window stays open so that "
                               "nothing you typed is lost. When you close it, the day is shown again as stored.")
                    .arg(slotTime),
                QStringLiteral("Slot taken"), platform::Buttons::OK, platform::Icon::Exclamation);
            return WriteOutcome::SlotTaken;
        }
        platform::dialogs().message(
            QStringLiteral("The calendar file could not be written, so nothing was changed:\n%1\n\nThis window "
                           "stays open so that nothing you typed is lost.")
                .arg(QString::fromLocal8Bit(error.what())),
            QStringLiteral("Not saved"), platform::Buttons::OK, platform::Icon::Exclamation);
        return WriteOutcome::Failed;
    }
}

}  // namespace qd::editing
