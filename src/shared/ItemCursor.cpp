/*
 * Keeps one item open to Tab by passing the tab focus policy from the old item to the new one.
 */
#include "shared/ItemCursor.h"

#include <algorithm>

namespace qd {

ItemCursor::ItemCursor(std::vector<QWidget*> items) : items_(std::move(items))
{
    for (QWidget* item : items_)
        item->setFocusPolicy(Qt::NoFocus);
    currentItem()->setFocusPolicy(Qt::TabFocus);
}

int ItemCursor::indexOf(const QWidget* widget) const
{
    const auto found = std::find(items_.begin(), items_.end(), widget);
    return found == items_.end() ? -1 : int(found - items_.begin());
}

void ItemCursor::moveTo(int index)
{
    // Must come before `current_` changes, because currentItem() looks the item up by that index.
    currentItem()->setFocusPolicy(Qt::NoFocus);
    current_ = std::clamp(index, 0, int(items_.size()) - 1);
    currentItem()->setFocusPolicy(Qt::TabFocus);
}

void ItemCursor::step(int steps)
{
    moveTo(current_ + steps);
    // moveTo() by itself leaves the focus where it was.
    currentItem()->setFocus(Qt::OtherFocusReason);
}

}  // namespace qd
