// The anchors of the calendar views' openings: plain Qt windows with the
// same controls in the same places (labels, buttons, lists, fonts and
// colours), built with nothing of Quillday's own, and filled with texts of
// the same length.
#pragma once

#include <QStringList>

#include <array>

class QLabel;
class QListWidget;
class QToolButton;
class QWidget;

namespace qd::bench {

// 42 day cells with their asterisks, the heading and three buttons.
QWidget* plainMonthWindow();
// Twelve month cells, the year and three buttons.
QWidget* plainYearWindow();
// The controls of the plain week window that a step to another week changes.
struct PlainWeekControls {
    QListWidget* lists[7] = {};
    QLabel* dates[7] = {};
    QLabel* counts[7] = {};
    QLabel* total = nullptr;
    QToolButton* next = nullptr;
};

// Seven day blocks (four labels, a button and a list of `lines` each), the
// heading, the total and five buttons. `controls` receives those a step changes.
QWidget* plainWeekWindow(const QStringList& lines, PlainWeekControls* controls = nullptr);

// A plain list window's week step: every list emptied and given its lines.
void refill(QListWidget* const (&lists)[7], const QStringList& lines);

// The whole of a step, as the user sees it change: each day's own lines,
// its date and count, and the week's total.
void showWeek(PlainWeekControls& controls, const std::array<QStringList, 7>& days,
              const std::array<QString, 7>& dates);

}  // namespace qd::bench
