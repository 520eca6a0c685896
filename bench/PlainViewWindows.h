// The anchors of the calendar views' openings: plain Qt windows with the
// same controls in the same places (labels, buttons, lists, fonts and
// colours), built with nothing of Quillday's own, and filled with texts of
// the same length.
#pragma once

#include <QStringList>

class QListWidget;
class QWidget;

namespace qd::bench {

// 42 day cells with their asterisks, the heading and three buttons.
QWidget* plainMonthWindow();
// Twelve month cells, the year and three buttons.
QWidget* plainYearWindow();
// Seven day blocks (four labels, a button and a list of `lines` each), the
// heading, the total and five buttons. `lists` receives the seven lists.
QWidget* plainWeekWindow(const QStringList& lines, QListWidget* (*lists)[7] = nullptr);

// A plain list window's week step: every list emptied and given its lines.
void refill(QListWidget* const (&lists)[7], const QStringList& lines);

}  // namespace qd::bench
