/*
 * Moves the list's single Tab stop by switching focus policies, with the index held inside the
 * list.
 */
#include "dayview/RowCursor.h"

#include <algorithm>

namespace qd::dayview {

int RowCursor::indexOf(const QWidget* widget) const
{
    const auto found = std::find(rows_.begin(), rows_.end(), widget);
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

void RowCursor::moveTo(int index)
{
    // currentRow() follows current_, so the old row has to lose its Tab stop before the index
    // changes.
    currentRow()->setFocusPolicy(Qt::NoFocus);
    current_ = std::clamp(index, 0, int(rows_.size()) - 1);
    currentRow()->setFocusPolicy(Qt::TabFocus);
}

void RowCursor::step(int steps)
{
    moveTo(current_ + steps);
    currentRow()->setFocus(Qt::OtherFocusReason);
}

}  // namespace qd::dayview
