// The keyboard's place in a list of rows drawn as separate controls (the
// day view's slots, its to-do rows): Tab reaches the list at the row the
// user was last on, and the arrow keys move from row to row. Only that row
// takes the focus from Tab, so Tab moves between lists, not through them.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

namespace qd::dayview {

class RowCursor {
public:
    template <class Row, std::size_t N>
    explicit RowCursor(const std::array<Row*, N>& rows) : rows_(rows.begin(), rows.end())
    {
        for (QWidget* row : rows_)
            row->setFocusPolicy(Qt::NoFocus);
        rows_.front()->setFocusPolicy(Qt::TabFocus);
    }

    int current() const { return current_; }
    QWidget* currentRow() const { return rows_[std::size_t(current_)]; }
    // The row `widget` is, or -1.
    int indexOf(const QWidget* widget) const;
    // Makes `index` (clamped to the list) the row Tab comes back to.
    void moveTo(int index);
    // Moves by `steps` rows, stopping at the ends, and gives the new row the focus.
    void step(int steps);

private:
    std::vector<QWidget*> rows_;
    int current_ = 0;
};

}  // namespace qd::dayview
