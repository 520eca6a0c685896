/*
 * Runs an editor's write through calendar::writeEntry, handing it the message and caption to use
 * when the slot or row is taken, and gives its result back to the editor.
 */
#include "editing/EntryWriting.h"

#include "calendar/CalendarWrite.h"
#include "shared/Format.h"

namespace qd::editing {
namespace {

const QString EditorStaysOpen = QStringLiteral(
    "This window stays open so that nothing you typed is lost. When you close it, the day is shown again as stored.");

}  // namespace

bool writeAppointment(const std::function<void()>& write, const QString& slotTime)
{
    return calendar::writeEntry(write,
                                QStringLiteral("Another appointment is already stored at %1 on this day. It was put there "
                                               "after the day was shown, so nothing was changed.")
                                    .arg(slotTime),
                                QStringLiteral("Slot taken"), EditorStaysOpen);
}

bool writeToDo(const std::function<void()>& write, Date day, int row)
{
    // Rows count from 0 in the code and from 1 for the user, so row 0 is named "row 1"; %1 takes
    // that number and %2 the date.
    return calendar::writeEntry(write,
                                QStringLiteral("Another to-do item is already stored in row %1 of %2, so nothing was changed.")
                                    .arg(row + 1)
                                    .arg(Format(day, u"dddd, mmmm d, yyyy")),
                                QStringLiteral("Row taken"), EditorStaysOpen);
}

}  // namespace qd::editing
