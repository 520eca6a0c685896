// The magenta back colour that follows the mouse over a window's cells (the
// day cells of a month, the month labels of a year); the others are blue.
// Moving it repaints only the cell it leaves and the one it enters.
#pragma once

class QWidget;

namespace qd::calendar {

class HoverHighlight {
public:
    // `cell` null: the mouse is over the window outside the cells.
    void moveTo(QWidget* cell);

private:
    QWidget* hovered_ = nullptr;
};

}  // namespace qd::calendar
