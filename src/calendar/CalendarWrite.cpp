#include "calendar/CalendarWrite.h"

#include "platform/Services.h"
#include "store/StoreError.h"

namespace qd::calendar {

bool writeEntry(const std::function<void()>& write, const QString& takenMessage, const QString& takenTitle,
                const QString& afterwards)
{
    try {
        write();
        return true;
    } catch (const store::StoreError& error) {
        // One entry per slot or row is kept by the file itself, so an entry
        // another window stored after the day was shown is met only here.
        // Only this write is undone: writes before it (the earlier dates of a
        // copy) stay stored.
        QString text = QStringLiteral("The calendar file could not be written, so this change was not saved:\n%1")
                           .arg(error.message());
        QString title = QStringLiteral("Not saved");
        switch (error.kind()) {
        case store::StoreError::Kind::PlaceTaken:
            if (!takenMessage.isEmpty()) {
                text = takenMessage;
                title = takenTitle;
            }
            break;
        case store::StoreError::Kind::ChangedElsewhere:
            // Another program changed the entry: it is left as that program stored it.
            text = QStringLiteral("This entry was changed or removed in the calendar file after it was "
                                  "shown, so nothing was changed.");
            title = QStringLiteral("Changed elsewhere");
            break;
        default:
            break;
        }
        platform::dialogs().message(text + QStringLiteral("\n\n") + afterwards, title, platform::Buttons::OK,
                                    platform::Icon::Exclamation);
        return false;
    }
}

bool writeEntry(const std::function<void()>& write, const QString& afterwards)
{
    return writeEntry(write, {}, {}, afterwards);
}

}  // namespace qd::calendar
