/*
 * Builds the two-month copy picker and turns picked dates into copies of one entry. The picks live
 * in vars(), not in the window, so they survive when a month change closes one picker and the next
 * is built. Cell clicks, the Space key and the date-range buttons all fill that one list, and
 * copyToPickedDates hands it to the appointment or the to-do copier. Construction runs in a fixed
 * order: cells are created hidden, then filled with days, then gathered for the keyboard walk,
 * which takes only the cells that filling has shown.
 */
#include "editing/frmMontha.h"

#include "calendar/MonthGrid.h"
#include "calendar/NavigationButton.h"
#include "editing/CopyDateRules.h"
#include "editing/CopyToDates.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/DatePicker.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <span>

namespace qd::editing {
namespace {

const QColor MonthText{0, 0, 192};
const QColor StripBack{192, 255, 255};
const QColor MonthButton{255, 0, 0};
const QColor ActionButton{255, 192, 255};
const QColor RuleButton{192, 192, 255};
const QColor PanelText = colours::vbBlue;
const QString ProgramTitle = QStringLiteral("Quillday");
// The messages' line breaks; a bare carriage return draws as nothing in Qt.
const QChar LineBreak = u'\n';

constexpr int CellPitch = calendar::DayCellPitch;
constexpr int LeftCalendar = 240;
constexpr int RightCalendar = 4560;
constexpr int CalendarTop = 1200;
constexpr int RightPanel = 8760;
constexpr int RightPanelWidth = 2400;

QLabel* stripLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                   int height)
{
    auto* label = named<QLabel>(parent, name);
    label->setText(text);
    place(label, left, top, width, height);
    setSingleBorder(label);
    setBackColour(label, StripBack);
    label->setIndent(3);
    return label;
}

QPushButton* colouredButton(QWidget* parent, const QString& name, const QString& caption, const QColor& colour)
{
    auto* button = named<QPushButton>(parent, name);
    button->setText(caption);
    setBackColour(button, colour);
    button->setCursor(Qt::PointingHandCursor);
    // Enter presses the button that has the keyboard, as on the light green buttons.
    button->setAutoDefault(true);
    return button;
}

QDateEdit* framedDatePicker(QWidget* frame, const QString& name)
{
    auto* picker = qd::datePicker(frame, name, QStringLiteral("ddd,  MMM. dd, yyyy"));
    // The position is relative to the frame, not to the window. The width leaves the same margin
    // on both sides: 120 on the left, and 2400 - 240 = 2160 wide leaves 120 on the right.
    place(picker, 120, 270, RightPanelWidth - 240, 330);
    return picker;
}

}  // namespace

void openCopyPicker(const store::OpenCalendar& calendar, const CopyStrip& strip)
{
    // A month change closes the picker; the new one is loaded here, after
    // the old one's modal showing has returned, so the editor behind keeps
    // waiting until the user is really done.
    bool reopen = false;
    // False only for the first showing; later rounds of the loop pass true, which makes the strip
    // show its date in the short form.
    bool reopened = false;
    do {
        // Nothing here deletes the picker: it sets WA_DeleteOnClose on itself, so each round needs
        // a new one.
        auto* picker = new frmMontha(calendar, strip, reopened);
        reopen = false;
        // The flag must be set before the modal showing ends, which is why changeMonth emits the
        // signal before it closes the window. Capturing the local by reference works because this
        // function waits in the loop while the picker is open.
        QObject::connect(picker, &frmMontha::monthChanged, picker, [&reopen] { reopen = true; });
        platform::showModal(*picker);
        reopened = true;
    } while (reopen);
}

frmMontha::frmMontha(store::OpenCalendar calendar, const CopyStrip& strip, bool reopened)
    : calendar_(std::move(calendar)), strip_(strip)
{
    setObjectName(QStringLiteral("frmMontha"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(pictures::computerIcon());
    setFixedSize(pxSize(11280, 7050));
    // Without tracking, Qt reports moves only while a mouse button is held, and mouseMoveEvent
    // could not clear the highlight when the pointer leaves a cell for the background.
    setMouseTracking(true);

    buildCalendar(lblDay, dayDates_, "lblDay", LeftCalendar);
    buildCalendar(lblDay2, dayDates2_, "lblDay2", RightCalendar);
    buildButtons();
    buildStrip(reopened);
    buildRangePanel();

    imgCheck = named<QLabel>(this, QStringLiteral("imgCheck"));
    imgCheck->resize(pxSize(480, 480));
    imgCheck->setPixmap(QIcon::fromTheme(QStringLiteral("object-select"), QIcon(pictures::checkedBox()))
                            .pixmap(imgCheck->size()));
    imgCheck->setScaledContents(true);
    // The mark sits over a cell for a moment; clicks still reach the cells.
    imgCheck->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgCheck->hide();

    Date day = vars().MonthViewMonth;
    QString caption = Format(day, u"yyyy");
    lblMonth->setText(Format(day, u"MMMM"));
    // fillCalendar returns the first day of the following month, so from here on `day` stands for
    // the right-hand calendar.
    day = fillCalendar(lblDay, dayDates_, day);
    // The second month is a January only when the pair spans two years: December 2024 gives
    // "2024", then `day` is 1 January 2025 and the caption becomes "2024 - 2025".
    if (day.month() == 1)
        caption += QStringLiteral(" - ") + Format(day, u"yyyy");
    setWindowTitle(caption + QStringLiteral("   Quillday"));
    lblMonth2->setText(Format(day, u"MMMM"));
    fillCalendar(lblDay2, dayDates2_, day);
    // Must follow both fillCalendar calls, because the walk leaves out cells that are still
    // hidden.
    buildDayWalk();

    Timer1 = named<QTimer>(this, QStringLiteral("Timer1"));
    // A single shot that fires once events are being handled again, so the default date range is
    // set after construction has finished.
    Timer1->setInterval(25);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { setDefaultRange(); });
    Timer2 = named<QTimer>(this, QStringLiteral("Timer2"));
    // The check mark disappears two seconds after the latest pick.
    Timer2->setInterval(2000);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, imgCheck, &QWidget::hide);

    makeCancelButton(this, cmdCancel);
    centreOnScreen(this);
    Timer1->start();
}

void frmMontha::buildCalendar(Calendar& cells, std::array<Date, DayCells>& dates, const char* name, int left)
{
    auto* heading = new QLabel(calendar::weekdayHeading(), this);
    place(heading, left, CalendarTop - 300, 7 * CellPitch, 240);
    cells = calendar::buildDayCells(this, name, left, CalendarTop);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ClickableLabel* cell = cells[i];
        // `dates` refers to one of the window's own arrays and is read at the moment of the click,
        // so the cells can be connected before fillCalendar has given them their dates.
        connect(cell, &ClickableLabel::clicked, this, [this, cell, &dates, i] { pick(cell, dates[i]); });
        connect(cell, &ClickableLabel::mouseMoved, this, [this, cell] { hover_.moveTo(cell); });
    }
}

void frmMontha::buildButtons()
{
    // The next button lines up with the right side of its calendar: it starts 1200 before the end
    // of the seven columns and is 1020 wide, so it ends 180 short of them. The last value is the
    // number of months a click moves.
    const struct {
        const char* caption;
        const char* tooltip;
        QIcon picture;
        int left;
        int step;
    } months[] = {{"pre&v mo.", "Display previous month", pictures::previousDay(), LeftCalendar, -1},
                  {"ne&xt mo.", "Display next month", pictures::nextDay(), RightCalendar + 7 * CellPitch - 1200, 1}};
    for (int i = 0; i < 2; ++i) {
        auto* button = calendar::navigationButton(this, QStringLiteral("cmdChangeMonth_%1").arg(i),
                                                  QLatin1String(months[i].caption),
                                                  QLatin1String(months[i].tooltip), months[i].picture, MonthButton);
        button->setCursor(Qt::PointingHandCursor);
        place(button, months[i].left, 60, 1020, 660);
        // The step is captured by value because the table is local and gone by the time the button
        // is clicked.
        connect(button, &QToolButton::clicked, this, [this, step = months[i].step] { changeMonth(step); });
        cmdChangeMonth[std::size_t(i)] = button;
    }
    lblMonth = named<QLabel>(this, QStringLiteral("lblMonth"));
    lblMonth2 = named<QLabel>(this, QStringLiteral("lblMonth2"));
    place(lblMonth, LeftCalendar + 1140, 240, 2880, 420);
    place(lblMonth2, RightCalendar, 240, 2880, 420);
    for (QLabel* month : {lblMonth, lblMonth2}) {
        month->setFont(designFont(QStringLiteral("Arial"), 14.25, true));
        setTextColour(month, MonthText);
    }
    keepFaceReadableFor(this, MonthText);

    cmdCopy = colouredButton(this, QStringLiteral("cmdCopy"), QStringLiteral("&Copy to the above selected dates"),
                             ActionButton);
    cmdCopy->setToolTip(QStringLiteral("click on a date to select it"));
    place(cmdCopy, LeftCalendar, 4800, 3600, 480);
    cmdClear = colouredButton(this, QStringLiteral("cmdClear"), QStringLiteral("Clea&r selections"), ActionButton);
    cmdClear->setToolTip(QStringLiteral("Reset form for new selections"));
    place(cmdClear, 4020, 4800, 2100, 480);
    cmdCancel = colouredButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Never Mind"), ActionButton);
    cmdCancel->setToolTip(QStringLiteral("I don't want to copy this after all"));
    place(cmdCancel, 6300, 4800, 2280, 480);
    connect(cmdCopy, &QPushButton::clicked, this, [this] { copyToPickedDates(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { clearSelections(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmMontha::buildStrip(bool reopened)
{
    const bool appointment = vars().CopyingAppointment;
    lblApptOrToDo = stripLabel(this, QStringLiteral("lblApptOrToDo"),
                               appointment ? QStringLiteral("Copy this Appointment:")
                                           : QStringLiteral("Copy this To Do list item:"),
                               LeftCalendar, 5460, 2760, 300);
    const QString date = reopened ? ShortDate(strip_.date) : Format(strip_.date, u"MMM  Dd,  yyyy");
    lblDate = stripLabel(this, QStringLiteral("lblDate"), date, 3120, 5460, 2400, 300);
    lblApptTime = stripLabel(this, QStringLiteral("lblApptTime"), strip_.apptTime, 5640, 5460, 1080, 300);
    auto* dash = new QLabel(QStringLiteral("-"), this);
    dash->setAlignment(Qt::AlignCenter);
    place(dash, 6720, 5460, 180, 300);
    lblApptEndTime = stripLabel(this, QStringLiteral("lblApptEndTime"), strip_.apptEndTime, 6900, 5460, 1080, 300);
    lblText = stripLabel(this, QStringLiteral("lblText"), strip_.text, LeftCalendar, 5880, 8340, 300);
    lblMemo = stripLabel(this, QStringLiteral("lblMemo"), strip_.memo, LeftCalendar, 6300, 8340, 600);
    lblMemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMemo->setWordWrap(true);
    if (!appointment) {
        lblApptTime->hide();
        lblApptEndTime->hide();
    }
}

void frmMontha::buildRangePanel()
{
    auto* choose = new QLabel(
        QStringLiteral("Pick individual dates on the calendars OR choose from the options below:"), this);
    choose->setWordWrap(true);
    setTextColour(choose, PanelText);
    place(choose, RightPanel, 120, RightPanelWidth, 660);
    auto* between = new QLabel(QStringLiteral("Between the dates of:"), this);
    place(between, RightPanel, 840, RightPanelWidth, 240);

    auto* startFrame = new QGroupBox(QStringLiteral("Start date"), this);
    place(startFrame, RightPanel, 1140, RightPanelWidth, 660);
    dtpStartDate = framedDatePicker(startFrame, QStringLiteral("dtpStartDate"));
    auto* endFrame = new QGroupBox(QStringLiteral("End date"), this);
    place(endFrame, RightPanel, 1860, RightPanelWidth, 660);
    dtpEndDate = framedDatePicker(endFrame, QStringLiteral("dtpEndDate"));

    // Indexed by the value of CopyRule, since the index is cast to that type on a click. A caption
    // moved to another place here would label a different rule.
    const char* captions[] = {"Copy to &EVERY day",      "Copy to every &MONday", "Copy to every &TUESday",
                              "Copy to every &WED-day",  "Copy to every T&HURSday", "Copy to every &FRIday",
                              "Copy to every &SAT-day",  "Copy to every S&UNday", "Copy to every WEE&Kday"};
    // Top to bottom: every day, weekdays, then Monday to Sunday.
    constexpr int order[] = {0, 8, 1, 2, 3, 4, 5, 6, 7};
    for (int row = 0; row < 9; ++row) {
        // Position on screen and rule are separate: row 1 shows index 8, the weekday button, at
        // 2700 + 480 = 3180, while its object name and its slot in cmdCopyEvery keep the 8.
        const int index = order[row];
        auto* button = colouredButton(this, QStringLiteral("cmdCopyEvery_%1").arg(index),
                                      QLatin1String(captions[index]), RuleButton);
        place(button, RightPanel, 2700 + 480 * row, RightPanelWidth, 420);
        connect(button, &QPushButton::clicked, this, [this, index] { copyByRule(CopyRule(index)); });
        cmdCopyEvery[std::size_t(index)] = button;
    }
}

// Shows only the cells that receive a day; the others stay hidden as built. It also records each
// cell's date, which clicks and the keyboard walk read later.
Date frmMontha::fillCalendar(Calendar& cells, std::array<Date, DayCells>& dates, Date first)
{
    const Date today = platform::clock().now();
    return calendar::forEachDay(first, [&](int i, Date day) {
        ClickableLabel* cell = cells[std::size_t(i)];
        cell->show();
        // Today's green goes on before the picked mark. The other way round it would cover the
        // yellow that pick tests for, and today could be added to the list twice.
        if (day.isSameDay(today))
            setTextColour(cell, colours::vbGreen);
        // Restores the marks of picks made before a month change, which a freshly built picker
        // knows only from the shared list.
        if (isPicked(day))
            calendar::markCell(cell);
        cell->setText(QString::number(day.day()));
        dates[std::size_t(i)] = day;
    });
}

bool frmMontha::isPicked(Date day)
{
    // Only the first CopyTargetCount entries count; anything after them in the fixed array is left
    // over from earlier picks.
    const auto& v = vars();
    const auto picks = std::span(v.CopyTargetDates).first(v.CopyTargetCount);
    return std::any_of(picks.begin(), picks.end(), [day](Date pick) { return pick.isSameDay(day); });
}

void frmMontha::pick(ClickableLabel* cell, Date day)
{
    // Yellow is what marks a cell as picked; a pick is undone only by Clear.
    if (textColour(cell) == colours::vbYellow)
        return;
    auto& v = vars();
    // A full list is refused before the write, which would otherwise land past the end of the
    // array. The cell then stays unmarked.
    if (v.CopyTargetCount == ProgramVariables::CopyTargetCapacity) {
        platform::dialogs().message(QStringLiteral("Limit reached"), QStringLiteral("Too many selections"));
        return;
    }
    v.CopyTargetDates[v.CopyTargetCount] = day;
    ++v.CopyTargetCount;
    calendar::markCell(cell);
    // Needs the date to be in the list already, because speakDay asks isPicked whether to say
    // "picked".
    speakDay(cell, day);
    // Restarting gives the newest pick its full time: after picks at 0 and 1.5 seconds the mark
    // goes at 3.5 seconds, not at 2.
    Timer2->stop();
    imgCheck->move(cell->pos());
    imgCheck->raise();
    imgCheck->show();
    Timer2->start();
}

void frmMontha::mouseMoveEvent(QMouseEvent* event)
{
    // Cells keep their own moves, so this is a move over the background.
    hover_.moveTo(nullptr);
    QWidget::mouseMoveEvent(event);
}

void frmMontha::clearSelections()
{
    // Setting the count to zero is enough to empty the list. It comes before the speakDay calls so
    // that they no longer find any day picked.
    vars().CopyTargetCount = 0;
    for (Calendar* cells : {&lblDay, &lblDay2})
        for (ClickableLabel* cell : *cells)
            calendar::unmarkCell(cell);
    for (std::size_t i = 0; i < shownCells_.size(); ++i)
        speakDay(shownCells_[i], shownDays_[i]);
}

void frmMontha::changeMonth(int step)
{
    // Moves by one month although two are shown, so "next" turns March and April into April and
    // May.
    vars().MonthViewMonth = vars().MonthViewMonth.addMonths(step);
    emit monthChanged();
    close();
}

// Keeps the picker open only when nothing is picked. After a copy attempt it closes either way,
// and the completion message appears only if the copier returned true.
void frmMontha::copyToPickedDates()
{
    const auto& v = vars();
    if (v.CopyTargetCount == 0) {
        platform::dialogs().message(QStringLiteral("Click on 1 or more dates"), QStringLiteral("No date(s) selected"));
        return;
    }
    // A view of the shared array, not a copy. Individually clicked dates stand in the order they
    // were picked, not in date order.
    const auto dates = std::span(v.CopyTargetDates).first(v.CopyTargetCount);
    const bool copied = v.CopyingAppointment ? copyAppointmentToDates(calendar_.file(), strip_, dates)
                                             : copyToDoToDates(calendar_.file(), strip_, dates);
    if (copied)
        platform::dialogs().message(QStringLiteral("Copy completed"), ProgramTitle);
    close();
}

void frmMontha::copyByRule(CopyRule rule)
{
    const Date start = toDate(dtpStartDate->date());
    const Date end = toDate(dtpEndDate->date());
    // Equal dates pass, giving a range of a single day.
    if (start > end) {
        platform::dialogs().message(QStringLiteral("End date cannot be earlier than start date"),
                                    QStringLiteral("No date range"));
        return;
    }
    // Individual picks are replaced, not added to. This happens before the limit question, so any
    // answer but Yes leaves the picker open with nothing selected.
    clearSelections();
    // Passing the capacity bounds the result, which the copy into the fixed array below relies on.
    const RuleDates found = datesByRule(rule, start, end, ProgramVariables::CopyTargetCapacity);
    if (found.limitReached) {
        const QString text = QStringLiteral("End date is re-set to:") + LineBreak
                             + Format(found.dates.back(), u"Mm/Dd/yyyy") + LineBreak
                             + QStringLiteral("Proceed with copy?");
        if (platform::dialogs().message(text, QStringLiteral("Copy limit reached"), platform::Buttons::YesNoCancel)
            != platform::Answer::Yes)
            return;
    }
    auto& v = vars();
    std::copy(found.dates.begin(), found.dates.end(), v.CopyTargetDates.begin());
    // The count is a Byte, so the capacity must not grow beyond 255.
    v.CopyTargetCount = Byte(found.dates.size());
    // If no day in the range fits the rule, the count is zero and this call shows the "No date(s)
    // selected" message instead of copying.
    copyToPickedDates();
}

void frmMontha::setDefaultRange()
{
    // The range starts the day after the entry's own date and ends a month later: an entry on 9
    // March gives 10 March to 10 April.
    const Date start = strip_.date.addDays(1);
    dtpStartDate->setDate(toQDate(start));
    dtpEndDate->setDate(toQDate(start.addMonths(1)));
}

}  // namespace qd::editing
