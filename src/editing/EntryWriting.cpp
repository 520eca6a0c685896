#include "editing/EntryWriting.h"

#include "platform/Services.h"
#include "shared/Format.h"
#include "store/StoreError.h"

namespace qd::editing {
namespace {

const QString EditorStaysOpen = QStringLiteral(
    "This window stays open so that nothing you typed is lost. When you close it, the day is shown again as stored.");

}  // namespace

bool writeEntry(const std::function<void()>& write, const QString& takenMessage, const QString& takenTitle,
                const QString& afterwards)
{
    try {
        write();
        return true;
    } catch (const store::StoreError& error) {
        // One entry per slot or row is kept by the file itself, so an entry
        // another window stored after the day was shown is met only here.
        QString text = QStringLiteral("The calendar file could not be written, so nothing was changed:\n%1")
                           .arg(error.message());
        QString title = QStringLiteral("Not saved");
        switch (error.kind()) {
        case store::StoreError::Kind::PlaceTaken:
            text = takenMessage;
            title = takenTitle;
            break;
        case store::StoreError::Kind::ChangedElsewhere:
            // Another program changed the entry: it is left as that program stored it.
            text = QStringLiteral("This entry was changed or removed in the calendar file after the day was "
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

bool writeAppointment(const std::function<void()>& write, const QString& slotTime)
{
    return writeEntry(write,
                      QStringLiteral("Another appointment is already stored at %1 on this day. It was put there "
                                     "after the day was shown, so nothing was changed.")
                          .arg(slotTime),
                      QStringLiteral("Slot taken"), EditorStaysOpen);
}

bool writeToDo(const std::function<void()>& write, Date day, int row)
{
    return writeEntry(write,
                      QStringLiteral("Another to-do item is already stored in row %1 of %2, so nothing was changed.")
                          .arg(row + 1)
                          .arg(Format(day, u"dddd, mmmm d, yyyy")),
                      QStringLiteral("Row taken"), EditorStaysOpen);
}

}  // namespace qd::editing
