/*
 * Builds the day cells once, hidden, and works out where a month lies on them; the windows then
 * show and mark the cells they need. firstCell gives the column of day 1, and weekRows and
 * forEachDay both count on from it.
 */
#include "calendar/MonthGrid.h"

#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/WidgetLook.h"

namespace qd::calendar {
namespace {

void setUnderline(QWidget* cell, bool underline)
{
    QFont font = cell->font();
    // Cells whose underline is already right keep their font, so a redraw sets it only where the
    // mark changed.
    if (font.underline() == underline)
        return;
    font.setUnderline(underline);
    cell->setFont(font);
}

}  // namespace

QString weekdayHeading()
{
    return QStringLiteral(" Sun       Mon      Tue       Wed      Thu       Fri          Sat");
}

DayCells buildDayCells(QWidget* parent, const char* name, int leftTwips, int topTwips)
{
    const QFont font = designFont(QStringLiteral("Arial"), 14.25, true);
    DayCells cells{};
    for (int i = 0; i < MonthGridCells; ++i) {
        auto* cell = named<ClickableLabel>(parent, indexedName(name, i));
        place(cell, leftTwips + DayCellPitch * (i % 7), topTwips + DayCellPitch * (i / 7), DayCellSize, DayCellSize);
        cell->setFont(font);
        cell->setAlignment(Qt::AlignCenter);
        setBackColour(cell, colours::vbBlue);
        setTextColour(cell, UnmarkedText);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setMouseTracking(true);
        cell->hide();
        cells[std::size_t(i)] = cell;
    }
    return cells;
}

int firstCell(Date first)
{
    return int(first.weekdaySundayFirst()) - 1;
}

int weekRows(Date first)
{
    const std::chrono::year_month_day_last last(first.ymd().year(), std::chrono::month_day_last(first.ymd().month()));
    // The blanks before day 1 count as used cells, and adding 6 rounds up to whole rows. A month
    // of 31 days from a Saturday uses 6 + 31 = 37 cells, and 43 / 7 gives 6 rows; 28 days from a
    // Sunday give 34 / 7 = 4.
    const int cellsUsed = firstCell(first) + int(unsigned(last.day()));
    return (cellsUsed + 6) / 7;
}

void markCell(QWidget* cell)
{
    setTextColour(cell, colours::vbYellow);
    setUnderline(cell, true);
}

void unmarkCell(QWidget* cell)
{
    setTextColour(cell, UnmarkedText);
    setUnderline(cell, false);
}

}  // namespace qd::calendar
