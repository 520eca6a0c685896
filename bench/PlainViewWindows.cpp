/*
 * Builds month, year and week windows from stock Qt widgets at fixed places, with fixed texts
 * apart from the week's list lines. Each builder makes a bare window, then adds children through
 * the helpers above it, which take twips and convert them to pixels. The builders return the
 * window unshown. Only the week window can hand out pointers to its controls; refill and showWeek
 * work on these afterwards, so they are valid only while that window lives.
 */
#include "PlainViewWindows.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace qd::bench {
namespace {

// Twips to pixels, as the program places its controls.
int px(int twips) { return twips / 15; }

// The parent owns the control, so the pointer returned need not be kept. Each value is cut to
// whole pixels on its own: a left of 2152 twips becomes 143.
template <class Control>
Control* at(QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setGeometry(px(left), px(top), px(width), px(height));
    return control;
}

void colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    // A plain child widget does not fill its own background, so without this a Window colour would
    // not show.
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
}

QToolButton* redButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* button = at<QToolButton>(parent, left, top, width, height);
    button->setText(caption);
    colour(button, QPalette::Button, Qt::red);
    return button;
}

// The window has no parent and belongs to the caller until it is closed. Closing deletes it, so a
// pointer kept beyond that must not be used.
QWidget* window(int width, int height)
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(px(width), px(height));
    return window;
}

}  // namespace

QWidget* plainMonthWindow()
{
    QWidget* month = window(4335, 4620);
    auto* heading = at<QLabel>(month, 120, 525, 4020, 330);
    heading->setText(QStringLiteral("September"));
    heading->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    at<QLabel>(month, 120, 855, 4095, 195)->setText(QStringLiteral(" Sun       Mon      Tue       Wed      Thu       Fri          Sat"));
    at<QFrame>(month, 120, 1035, 4020, 15)->setFrameShape(QFrame::HLine);
    const QFont cellFont(QStringLiteral("Arial"), 14, QFont::Bold);
    for (int i = 0; i < 42; ++i) {
        // Seven cells to a row: cell 10 is in column 3, row 1, at 1920 by 1680 twips, which is
        // pixel 128, 112.
        auto* cell = at<QLabel>(month, 120 + 600 * (i % 7), 1080 + 600 * (i / 7), 420, 420);
        // The numbers run from 1 to 31 and start again, so cell 31 shows 1.
        cell->setText(QString::number(i % 31 + 1));
        cell->setFont(cellFont);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameShape(QFrame::Box);
        colour(cell, QPalette::Window, Qt::blue);
        colour(cell, QPalette::WindowText, QColor(192, 192, 255));
        cell->setCursor(Qt::PointingHandCursor);
        auto* asterisk = at<QLabel>(month, 270 + 600 * (i % 7), 930 + 600 * (i / 7), 210, 300);
        asterisk->setText(QStringLiteral("*"));
        // Every cell gets an asterisk label, but only those of cells 0, 9, 18, 27 and 36 are
        // shown.
        asterisk->setVisible(i % 9 == 0);
    }
    redButton(month, QStringLiteral("pre&v"), 120, 60, 975, 450);
    redButton(month, QStringLiteral("&year"), 1680, 60, 975, 450);
    redButton(month, QStringLiteral("ne&xt"), 3240, 60, 975, 450);
    return month;
}

QWidget* plainYearWindow()
{
    QWidget* year = window(5880, 3525);
    auto* heading = at<QLabel>(year, 1440, 120, 3000, 525);
    heading->setText(QStringLiteral("2013"));
    heading->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    for (int m = 0; m < 12; ++m) {
        // Three columns and four rows: month 7 is in column 1, row 2, at 2152 by 2100 twips.
        auto* cell = at<QLabel>(year, 240 + 1912 * (m % 3), 900 + 600 * (m / 3), 1575, 495);
        cell->setText(QStringLiteral("September"));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameShape(QFrame::Box);
        colour(cell, QPalette::Window, Qt::blue);
        colour(cell, QPalette::WindowText, Qt::yellow);
        cell->setCursor(Qt::PointingHandCursor);
    }
    redButton(year, QStringLiteral("pre&v"), 240, 120, 975, 450);
    redButton(year, QStringLiteral("&month"), 2400, 2940, 975, 450);
    redButton(year, QStringLiteral("ne&xt"), 4665, 120, 975, 450);
    return year;
}

QWidget* plainWeekWindow(const QStringList& lines, PlainWeekControls* controls)
{
    PlainWeekControls made;
    QWidget* week = window(10860, 7875);
    redButton(week, QStringLiteral("pre&v wk."), 120, 60, 1215, 600);
    made.next = redButton(week, QStringLiteral("ne&xt wk."), 9525, 60, 1215, 600);
    at<QLabel>(week, 1455, 135, 7950, 450)->setText(QStringLiteral("Appointments"));
    // Block heights by day, the first three in the left column and the other four in the right.
    // Both columns start at 720 and end at 7200 (three times 2160, or twice 1860 and twice 1380),
    // just above the bottom row of controls. A changed height must keep that sum.
    const int heights[7] = {2160, 2160, 2160, 1860, 1860, 1380, 1380};
    int top[2] = {720, 720};
    for (int day = 0; day < 7; ++day) {
        const int column = day < 3 ? 0 : 1;
        const int left = column == 0 ? 120 : 5520;
        const int y = top[column];
        at<QLabel>(week, left, y, 480, 390)->setText(QStringLiteral("Mon"));
        made.dates[day] = at<QLabel>(week, left + 495, y, 930, 390);
        made.dates[day]->setText(QStringLiteral("Sep 16"));
        auto* holiday = at<QLabel>(week, left + 1440, y, 2655, 390);
        colour(holiday, QPalette::WindowText, Qt::yellow);
        made.counts[day] = at<QLabel>(week, left + 4140, y, 450, 390);
        made.counts[day]->setNum(8);
        auto* goTo = at<QPushButton>(week, left + 4635, y, 585, 390);
        colour(goTo, QPalette::Button, Qt::cyan);
        // The list starts 435 below the top of its block and ends 60 twips, or 4 pixels, before
        // the next block.
        auto* list = at<QListWidget>(week, left, y + 435, 5220, heights[day] - 495);
        // Lets the view take one item's size for all of them, which holds as long as each line has
        // the same height.
        list->setUniformItemSizes(true);
        list->addItems(lines);
        made.lists[day] = list;
        top[column] += heights[day];
    }
    at<QLabel>(week, 120, 7320, 1500, 375)->setText(QStringLiteral("Total"));
    made.total = at<QLabel>(week, 1650, 7320, 600, 375);
    // The total and the counts of 8 are fixed and do not follow the number of lines passed in;
    // showWeek replaces them with real counts.
    made.total->setNum(56);
    for (const auto& [caption, left, width] :
         {std::tuple{"&Switch to To Do List", 3060, 2640}, {"&Print", 6000, 1920}, {"&Never Mind", 8220, 1920}}) {
        auto* button = at<QPushButton>(week, left, 7260, width, 495);
        button->setText(QLatin1String(caption));
        colour(button, QPalette::Button, QColor(192, 255, 192));
    }
    if (controls)
        *controls = made;
    return week;
}

// All seven lists get the same lines; dates, counts and total stay as they were.
void refill(QListWidget* const (&lists)[7], const QStringList& lines)
{
    for (QListWidget* list : lists) {
        list->clear();
        list->addItems(lines);
        // A list lays out new lines only after its next paint; without this,
        // the paint that ends the timing drew empty lists, and the lines were
        // drawn after it, untimed (0.4-0.65 ms where drawing them takes 3).
        list->doItemsLayout();
    }
}

// The index is the same day in the controls, the lines and the dates. The controls must come from
// plainWeekWindow, since their pointers are null until it fills them. Counts come from the lines
// themselves: seven days of 8 lines give a total of 56.
void showWeek(PlainWeekControls& controls, const std::array<QStringList, 7>& days,
              const std::array<QString, 7>& dates)
{
    int total = 0;
    for (int day = 0; day < 7; ++day) {
        QListWidget* list = controls.lists[day];
        list->clear();
        list->addItems(days[day]);
        list->doItemsLayout();
        controls.dates[day]->setText(dates[day]);
        controls.counts[day]->setNum(int(days[day].size()));
        total += int(days[day].size());
    }
    controls.total->setNum(total);
}

}  // namespace qd::bench
