// The grid of day cells that the month view and the copy picker draw a
// month on: 42 cells in six rows of seven, Sunday first, cell i in row
// i / 7 and column i % 7. Marks are the windows' own; the grid gives the
// cells, where each day stands and the marked and unmarked looks.
#pragma once

#include "shared/Date.h"

#include <QColor>
#include <QString>

#include <array>

class QWidget;

namespace qd {
class ClickableLabel;
}

namespace qd::calendar {

constexpr int MonthGridCells = 42;
using DayCells = std::array<ClickableLabel*, MonthGridCells>;

constexpr int DayCellSize = 420;   // twips, square
constexpr int DayCellPitch = 600;  // twips from one cell to the next

// Text colour of a day (or a month of the year view) that carries no mark.
inline const QColor UnmarkedText{192, 192, 255};

// The heading over the seven columns, spaced to stand over them.
QString weekdayHeading();

// 42 hidden cells named name_0 .. name_41, cell 0's top left corner at
// (left, top) twips: blue, light blue bold Arial 14.25 centred, a hand
// pointer, reporting mouse moves.
DayCells buildDayCells(QWidget* parent, const char* name, int leftTwips, int topTwips);

// The cell of the first day of `first`'s month: 0 for a Sunday ... 6 for a
// Saturday.
int firstCell(Date first);
// How many rows of seven the month of `first` fills: 4, 5 or 6.
int weekRows(Date first);

// Calls show(cell, day) for each day of the month that starts at `first`,
// in order; returns the first day of the month after it.
template <class ShowDay>
Date forEachDay(Date first, ShowDay&& show)
{
    int cell = firstCell(first);
    Date day = first;
    for (; day.month() == first.month(); day = day.addDays(1), ++cell)
        show(cell, day);
    return day;
}

// Yellow underlined text: a day or month that holds entries, or a picked date.
void markCell(QWidget* cell);
// Back to light blue text without underline.
void unmarkCell(QWidget* cell);

}  // namespace qd::calendar
