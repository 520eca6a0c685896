/*
 * Runs a to-do write through writeEntry with the texts for a taken row and reduces the outcome to
 * a bool: anything but WriteOutcome::Written is false.
 */
#include "editing/ToDoWriting.h"

#include "shared/Format.h"

namespace qd::editing {

bool writeToDo(const std::function<void()>& write, Date day, int row)
{
    // Row 23 is named "row 24" in the message.
    return writeEntry(write,
                      QStringLiteral("Another to-do item is already stored in row %1 of %2, so nothing was changed.")
                          .arg(row + 1)
                          .arg(Format(day, u"dddd, mmmm d, yyyy")),
                      QStringLiteral("Row taken"),
                      QStringLiteral("This window stays open so that nothing you typed is lost. When you close it, "
                                     "the day is shown again as stored."))
           == WriteOutcome::Written;
}

}  // namespace qd::editing
