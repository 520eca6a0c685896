// The keyboard's place among controls that stand for the items of one list
// (the day view's slots, its to-do rows, the copy picker's days): Tab
// reaches the list at the item the user was last on, and the arrow keys
// move from item to item. Only that item takes the focus from Tab, so Tab
// moves between lists, not through them.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

namespace qd {

class ItemCursor {
public:
    // `items` in the order the arrow keys walk them; at least one.
    explicit ItemCursor(std::vector<QWidget*> items);
    template <class Item, std::size_t N>
    explicit ItemCursor(const std::array<Item*, N>& items) : ItemCursor(std::vector<QWidget*>(items.begin(), items.end()))
    {
    }

    int current() const { return current_; }
    QWidget* currentItem() const { return items_[std::size_t(current_)]; }
    // The item `widget` is, or -1.
    int indexOf(const QWidget* widget) const;
    // Makes `index` (clamped to the list) the item Tab comes back to.
    void moveTo(int index);
    // Moves by `steps` items, stopping at the ends, and gives the new item the focus.
    void step(int steps);

private:
    std::vector<QWidget*> items_;
    int current_ = 0;
};

}  // namespace qd
