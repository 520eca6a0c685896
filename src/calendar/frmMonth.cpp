/*
 * Draws one month on a fixed set of cells and turns clicks and typed keys into jumps to a day, a
 * week or the year view. The month shown is held in vars().MonthViewMonth: openOnMonthOf and the
 * stepping buttons set it first, and load() then redraws from it. load() also fills dates_, from
 * cell to date, and DayCell, from day number to cell. Mouse and keyboard both end in press(),
 * which reads dates_; a typed number reaches it through DayCell.
 */
#include "calendar/frmMonth.h"

#include "calendar/CalendarJumps.h"
#include "calendar/EntryMarks.h"
#include "calendar/HolidayName.h"
#include "calendar/MonthStepping.h"
#include "calendar/NavigationButton.h"
#include "calendar/SingleView.h"
#include "calendar/frmYear.h"
#include "platform/Services.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/Twips.h"
#include "shared/TypedKeys.h"
#include "shared/WidgetLook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace qd::calendar {
namespace {

// Holds the one month view across openings; openSingleView fills it the first time and reuses it
// afterwards.
SingleWindow<frmMonth> current;

const QColor MonthText{0, 0, 192};
constexpr int GridLeft = 120;  // twips
constexpr int GridTop = 1080;

}  // namespace

// The last row of cells ends at 1080 + 600 * (rows - 1) + 420 twips: 3300, 3900 or 4500. Six rows
// thus leave 120 twips below the cells, where four or five leave 480.
int frmMonth::heightForRows(int rows)
{
    switch (rows) {
    case 4: return 3780;
    case 5: return 4380;
    default: return 4620;
    }
}

frmMonth* frmMonth::open(store::OpenCalendar source)
{
    return openSingleView(current, std::move(source));
}

frmMonth* frmMonth::openOnMonthOf(Date day, store::OpenCalendar source)
{
    vars().MonthViewMonth = FirstDayOfMonth(day).datePart();
    return open(std::move(source));
}

// Unlike open(), this neither raises the window nor changes its source.
void frmMonth::redrawOpen()
{
    if (frmMonth* open = current.open())
        open->load();
}

frmMonth::frmMonth(store::OpenCalendar source) : source_(std::move(source))
{
    setObjectName(QStringLiteral("frmMonth"));
    setWindowIcon(pictures::computerIcon());
    setMouseTracking(true);
    // The window takes the typed day numbers; Tab leads on to the buttons.
    setFocusPolicy(Qt::StrongFocus);

    buildHeading();
    buildCells();
    buildButtons();
    // Comes last, as it writes to the labels and cells that the three builders create.
    load();
}

void frmMonth::buildHeading()
{
    lblMonth = named<QLabel>(this, QStringLiteral("lblMonth"));
    place(lblMonth, GridLeft, 525, 4020, 330);
    lblMonth->setFont(designFont(QStringLiteral("Arial"), 14.25, true));
    lblMonth->setAlignment(Qt::AlignCenter);
    setTextColour(lblMonth, MonthText);

    Label1 = named<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(weekdayHeading());
    place(Label1, GridLeft, 855, 4095, 195);
    setTextColour(Label1, MonthText);
    keepFaceReadableFor(this, MonthText);

    Line1 = named<QFrame>(this, QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    place(Line1, GridLeft, 1035, 4020, 15);
}

void frmMonth::buildCells()
{
    lblDay = buildDayCells(this, "lblDay", GridLeft, GridTop);
    const QFont asteriskFont = designFont(QStringLiteral("Arial"), 14.25);
    for (int i = 0; i < MonthGridCells; ++i) {
        ClickableLabel* cell = lblDay[std::size_t(i)];
        setSingleBorder(cell);
        cell->setToolTip(QStringLiteral("Click to display this day.  Right click to display this week."));
        // Presses on a cell reach this window's eventFilter before the cell itself.
        cell->installEventFilter(this);
        connect(cell, &ClickableLabel::mouseMoved, this, [this, cell] { hover_.moveTo(cell); });

        auto* asterisk = named<QLabel>(this, indexedName("lblSpecial", i));
        asterisk->setText(QStringLiteral("*"));
        asterisk->setFont(asteriskFont);
        setTextColour(asterisk, colours::vbBlack);
        place(asterisk, GridLeft + DayCellPitch * (i % 7) + 150, GridTop + DayCellPitch * (i / 7) - 150, 210, 300);
        // It stands over the corner of its cell; the cell still gets the mouse.
        asterisk->setAttribute(Qt::WA_TransparentForMouseEvents);
        asterisk->hide();
        lblSpecial[std::size_t(i)] = asterisk;
    }
}

void frmMonth::buildButtons()
{
    const struct {
        // A reference to the member pointer, so the loop below sets cmdBack, cmdYearView and
        // cmdFwd themselves.
        QToolButton*& button;
        const char* name;
        const char* caption;
        const char* tooltip;
        QIcon picture;
        int left;
    } designs[] = {
        {cmdBack, "cmdBack", "pre&v", "Previous Month", pictures::previousDay(), GridLeft},
        {cmdYearView, "cmdYearView", "&year", "Go to Year View", pictures::month(), 1680},
        {cmdFwd, "cmdFwd", "ne&xt", "Next Month", pictures::nextDay(), 3240},
    };
    for (const auto& design : designs) {
        design.button = navigationButton(this, QLatin1String(design.name), QLatin1String(design.caption),
                                         QLatin1String(design.tooltip), design.picture, colours::vbRed);
        place(design.button, design.left, 60, 975, 450);
    }
    // Reads the member pointers, so it has to follow the loop that sets them.
    qd::setTabOrder({cmdBack, cmdYearView, cmdFwd});
    // Goes back by way of the previous month's last day: from 1 March to 28 or 29 February, then
    // to 1 February.
    connect(cmdBack, &QToolButton::clicked, this,
            [this] { stepTo(FirstDayOfMonth(LastDayOfPreviousMonth(vars().MonthViewMonth))); });
    connect(cmdFwd, &QToolButton::clicked, this, [this] { stepTo(FirstDayOfNextMonth(vars().MonthViewMonth)); });
    connect(cmdYearView, &QToolButton::clicked, this, &frmMonth::openYearView);

    cmdEsc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cmdEsc->setObjectName(QStringLiteral("cmdEsc"));
    connect(cmdEsc, &QShortcut::activated, this, &QWidget::close);
}

// Each opening draws from scratch: the cells of another month may show.
void frmMonth::load()
{
    // Digits typed before the redraw must not count towards a day of the new month.
    TypedKeys::instance().clear();
    // Reset first, since the loop below writes only the days this month has: otherwise entry 30
    // would still name a cell in February after January was shown.
    DayCell.fill(NoCell);
    const Date first = vars().MonthViewMonth;
    setWindowTitle(Format(first, u"yyyy") + QStringLiteral("   Quillday"));
    lblMonth->setText(Format(first, u"MMMM"));

    const std::set<std::int64_t> marked = daysToMark(source_, first);
    const Date today = platform::clock().now();
    // Turns a highlighted cell blue again while hover_ still knows it, so that no cell starts the
    // new month magenta.
    hover_.moveTo(nullptr);
    const Date next = forEachDay(first, [&](int cell, Date day) {
        ClickableLabel* label = lblDay[std::size_t(cell)];
        if (marked.contains(day.wholeDay()))
            markCell(label);
        else
            unmarkCell(label);
        // Must follow the marking, since markCell and unmarkCell both set the text colour. The
        // underline stays, so today still shows whether it holds entries.
        if (day.isSameDay(today))
            setTextColour(label, colours::vbGreen);
        label->setText(QString::number(day.day()));
        label->show();
        dates_[std::size_t(cell)] = day;
        // Day numbers start at 1 and entries at 0: when the month starts on a Wednesday, cell 3
        // shows day 1 and DayCell[0] is 3.
        DayCell[day.day() - 1] = Byte(cell);
        lblSpecial[std::size_t(cell)]->setVisible(!HolidayName(day).isEmpty());
    });
    const int filledFrom = firstCell(first);
    // `next` is the first day of the following month, so the difference is the month's length.
    // Thirty days from a Wednesday fill cells 3 to 32, filledUntil is 33, and the cells outside
    // that range are hidden with their asterisks.
    const int filledUntil = filledFrom + int(next.wholeDay() - first.wholeDay());
    for (int cell = 0; cell < MonthGridCells; ++cell)
        if (cell < filledFrom || cell >= filledUntil) {
            lblDay[std::size_t(cell)]->hide();
            lblSpecial[std::size_t(cell)]->hide();
        }
    setFixedSize(pxSize(Width, heightForRows(weekRows(first))));
}

bool frmMonth::event(QEvent* event)
{
    // The window is kept between openings: a new desktop theme is judged
    // again, as a window built now would judge it.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        // Drops the window's own palette and background fill, so that the check below starts from
        // the new desktop colours.
        setPalette(QPalette());
        setAutoFillBackground(false);
        keepFaceReadableFor(this, MonthText);
    }
    return QWidget::event(event);
}

bool frmMonth::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on day cells are taken, and returning true keeps them from the cell. The
    // position found in lblDay is also the index into dates_.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto cell = std::find(lblDay.begin(), lblDay.end(), watched);
        if (cell != lblDay.end()) {
            press(int(cell - lblDay.begin()), static_cast<QMouseEvent*>(event)->button());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMonth::press(int cell, Qt::MouseButton button)
{
    // A hidden cell may still hold a date from an earlier month. It gets no clicks, and
    // typedDayKey passes only cells that load() filled for the month shown.
    const Date day = dates_[std::size_t(cell)];
    if (button == Qt::LeftButton)
        goToDay(day);
    else if (button == Qt::RightButton)
        goToWeek(day);
    else
        close();
}

void frmMonth::goToDay(Date day)
{
    emit CalendarJumps::instance().dayChosen(day);
    close();
}

void frmMonth::goToWeek(Date day)
{
    // Until a week view answers, the month view stays rather than close to nothing.
    if (!CalendarJumps::instance().weekViewConnected())
        return;
    // Set before the signal goes out, so that a directly connected receiver already finds the
    // chosen day there.
    vars().WeekViewDate = day;
    emit CalendarJumps::instance().weekChosen(day);
    close();
}

void frmMonth::stepTo(Date first)
{
    // A month whose first day is refused is not stored, so the view stays on the month it shows.
    if (!isCalendarDay(first))
        return;
    vars().MonthViewMonth = first;
    load();
}

void frmMonth::openYearView()
{
    vars().YearViewYear = Integer(vars().MonthViewMonth.year());
    // Passes a copy of the source: this window lives on after close() and keeps its own.
    frmYear::open(source_);
    close();
}

void frmMonth::keyPressEvent(QKeyEvent* event)
{
    const QChar typed = TypedKeys::typedCharacter(*event);
    // Lower case lets D and W work like d and w; keys that are neither these nor digits go on to
    // QWidget.
    const char16_t key = typed.toLower().unicode();
    if (typed >= u'0' && typed <= u'9')
        TypedKeys::instance().addDigit(typed);
    else if (key == u'd' || key == u'w')
        typedDayKey(key == u'w');
    else
        QWidget::keyPressEvent(event);
}

// Acts on the day number typed before the letter; taking it from the buffer means that each number
// serves one jump.
void frmMonth::typedDayKey(bool week)
{
    const int day = TypedKeys::numberOf(TypedKeys::instance().take(), 2);
    // The range test comes first because it guards the index into the 31 entries. In April, 31
    // passes it, but DayCell[30] is NoCell and the key does nothing.
    if (day < 1 || day > 31 || DayCell[std::size_t(day - 1)] == NoCell)
        return;
    // Takes the same path as a click: "w" stands for the right button and "d" for the left.
    press(DayCell[std::size_t(day - 1)], week ? Qt::RightButton : Qt::LeftButton);
}

void frmMonth::mouseMoveEvent(QMouseEvent* event)
{
    // Cells keep their own moves, so this is a move over the background.
    hover_.moveTo(nullptr);
    QWidget::mouseMoveEvent(event);
}

}  // namespace qd::calendar
