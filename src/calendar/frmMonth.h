// The month view: one month as a grid of day cells. Days with entries are
// yellow and underlined, today (by the computer's clock) is green and days
// with a holiday or special day carry an asterisk. A click or a typed day
// number with "d" goes to the day, a right click or "w" to its week.
// Modeless; one at a time: asked for again while open, it draws the new
// month in place.
#pragma once

#include "calendar/HoverHighlight.h"
#include "calendar/MonthGrid.h"
#include "shared/ProgramVariables.h"
#include "shared/SingleWindow.h"
#include "store/OpenCalendar.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QShortcut;
class QToolButton;

namespace qd::calendar {

class frmMonth : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 4335;  // twips
    // DayCell's entry for a day the month does not have.
    static constexpr Byte NoCell = 99;

    // Height in twips for a month that fills 4, 5 or 6 rows of weeks.
    static int heightForRows(int rows);

    // Shows vars().MonthViewMonth, reading the marks from the calendar
    // `source` gives at that moment. An open month view draws it in place
    // and comes to the front.
    static frmMonth* open(store::OpenCalendar source);
    // The same on the month of `day` (the day view's month button).
    static frmMonth* openOnMonthOf(Date day, store::OpenCalendar source);
    // The open view, if any, reads its marks again: the entries changed elsewhere.
    static void redrawOpen();

    QLabel* lblMonth = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Line1 = nullptr;
    DayCells lblDay{};
    std::array<QLabel*, MonthGridCells> lblSpecial{};
    QToolButton* cmdBack = nullptr;
    QToolButton* cmdYearView = nullptr;
    QToolButton* cmdFwd = nullptr;
    QShortcut* cmdEsc = nullptr;
    // Entry n - 1: the cell that shows day n, or NoCell.
    std::array<Byte, 31> DayCell{};

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    template <class View>
    friend View* openSingleView(SingleWindow<View>& current, store::OpenCalendar source);

    explicit frmMonth(store::OpenCalendar source);
    void buildHeading();
    void buildCells();
    void buildButtons();
    // Draws vars().MonthViewMonth from scratch.
    void load();
    // What a press of `button` on `cell` does.
    void press(int cell, Qt::MouseButton button);
    void goToDay(Date day);
    void goToWeek(Date day);
    void stepTo(Date first);
    void openYearView();
    void typedDayKey(bool week);

    store::OpenCalendar source_;
    std::array<Date, MonthGridCells> dates_{};  // the day each filled cell shows
    HoverHighlight hover_;
};

}  // namespace qd::calendar
