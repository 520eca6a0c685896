/*
 * Shows one Monday-to-Sunday week as seven lists, holding either appointments or to-do items. The
 * week and the kind shown live in vars(); stepping and switching change them there and then call
 * load(), which moves the date back to its Monday, reads all seven days and fills the widgets.
 * load() also records in WeekRowOf where each line came from, and goTo() uses that to hand the
 * highlighted entry to the day view. One window is kept: closing hides it, and open() gives it a
 * new source and loads it again.
 */
#include "calendar/frmWeekAtaGlance.h"

#include "calendar/HolidayName.h"
#include "calendar/NavigationButton.h"
#include "calendar/StoreRefusal.h"
#include "calendar/WeekLines.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/HighlightedLine.h"
#include "shared/Pictures.h"
#include "shared/SingleWindow.h"
#include "shared/TextLineDelegate.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace qd::calendar {
namespace {

// Outlives a closing: open() asks held() for a window that may be hidden, while the two redraw
// functions ask open() for one in use.
SingleWindow<frmWeekAtaGlance> openWeek;

// Indexed by day block, so it must start on Monday, as Blocks and the dates counted from monday_
// do.
constexpr const char* WeekdayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const QColor GoToButton{0, 255, 255};
const QColor NavigationButton = colours::vbRed;
const QString GoToTip = QStringLiteral("Highlight an entry and click here to display this date and entry.  "
                                       "If no entry is highlighted, click here to go to this date");

// Day blocks, in twips: Monday to Wednesday on the left, Thursday to Sunday
// on the right, where Saturday and Sunday have shorter lists.
constexpr int BlockWidth = 5190;
// The left column ends at 120 + 5190 = 5310, which leaves 240 twips before the right one. The
// right one ends at 5550 + 5190 = 10740, 120 short of the window's width of 10860.
constexpr int LeftColumn = 120;
constexpr int RightColumn = 5550;
constexpr int BlocksTop = 720;
constexpr int HeaderHeight = 390;
struct BlockPlace {
    int left, top, height;
};
// Each top is the sum of the heights above it, so a changed height means changing the tops below.
// Both columns add up to 6480 twips (3 x 2160, and 2 x 1860 + 2 x 1380) and end at 7200, just
// above the bottom row at 7260.
constexpr BlockPlace Blocks[frmWeekAtaGlance::Days] = {
    {LeftColumn, BlocksTop, 2160},         {LeftColumn, BlocksTop + 2160, 2160},
    {LeftColumn, BlocksTop + 4320, 2160},  {RightColumn, BlocksTop, 1860},
    {RightColumn, BlocksTop + 1860, 1860}, {RightColumn, BlocksTop + 3720, 1380},
    {RightColumn, BlocksTop + 5100, 1380},
};

}  // namespace

frmWeekAtaGlance* frmWeekAtaGlance::open(QWidget* owner, Date day, store::OpenCalendar source)
{
    // Must be set before load(), which takes the week from here and not from an argument.
    vars().WeekViewDate = day;
    // A closed week view is only hidden, and the next opening over the same
    // main window shows the new week in it: building its seven day blocks
    // and its screen window anew took longer than filling them.
    frmWeekAtaGlance* window = openWeek.held();
    // A kept window belongs to the owner it was built over. For another owner it is deleted, and
    // the null pointer then leads to building a new one below.
    if (window && window->parentWidget() != owner) {
        delete window;
        window = nullptr;
    }
    // Noted before show(), after which a reused window and a new one would both count as visible.
    const bool shown = window && window->isVisible();
    if (window)
        window->source_ = std::move(source);
    else
        window = openWeek.hold(new frmWeekAtaGlance(owner, std::move(source)));
    // Closing here only hides the window, so it remains available for the next opening.
    if (!window->load()) {
        window->close();
        return nullptr;
    }
    // weekdayMondayFirst() counts from 1 and the lists from 0, so a Wednesday gives 3 and focuses
    // List1[2]. `day` still holds the date asked for, although load() has moved WeekViewDate to
    // the Monday.
    window->List1[day.weekdayMondayFirst() - 1]->setFocus();
    // It stands where a new window would, on top.
    centreOnScreen(window);
    window->show();
    if (shown)
        platform::bringToFront(*window);
    return window;
}

// Only the labels are renewed; the entries are not read from the file again.
void frmWeekAtaGlance::redrawHolidayNames()
{
    if (frmWeekAtaGlance* open = openWeek.open())
        open->showHolidayNames();
}

void frmWeekAtaGlance::redrawOpen()
{
    if (frmWeekAtaGlance* open = openWeek.open())
        open->reloadOrClose();
}

// Builds the widgets but loads nothing: the dates, lists and counts stay blank until open() calls
// load().
frmWeekAtaGlance::frmWeekAtaGlance(QWidget* owner, store::OpenCalendar source)
    : QWidget(owner, Qt::Window), source_(std::move(source))
{
    setObjectName(QStringLiteral("frmWeekAtaGlance"));
    setWindowIcon(pictures::computerIcon());
    setFixedSize(pxSize(10860, 7875));

    buildTopRow();
    for (int day = 0; day < Days; ++day)
        buildDayBlock(day);
    buildBottomRow();

    QWidget::setTabOrder(cmdPrevious, cmdNext);
    // Carries the end of one block into the next, giving the order next week, Monday's button,
    // Monday's list, Tuesday's button and so on. All the widgets must have been built by now.
    QWidget* previous = cmdNext;
    for (int day = 0; day < Days; ++day) {
        qd::setTabOrder({previous, cmdGoTo[day], List1[day]});
        previous = List1[day];
    }
    qd::setTabOrder({previous, cmdSwitch, cmdPrint, cmdNeverMind});
    makeCancelButton(this, cmdNeverMind);
}

void frmWeekAtaGlance::buildTopRow()
{
    cmdPrevious = navigationButton(this, QStringLiteral("cmdPrevious"), QStringLiteral("pre&v wk."),
                                   QStringLiteral("Previous week"), pictures::previousDay(), NavigationButton);
    cmdPrevious->setFocusPolicy(Qt::StrongFocus);
    place(cmdPrevious, LeftColumn, 60, 1215, 600);
    connect(cmdPrevious, &QToolButton::clicked, this, [this] { stepWeek(-7); });

    lblApptOrToDo = named<QLabel>(this, QStringLiteral("lblApptOrToDo"));
    lblApptOrToDo->setFont(designFont(QStringLiteral("Arial"), 14.25));
    lblApptOrToDo->setAlignment(Qt::AlignCenter);
    place(lblApptOrToDo, 1455, 135, 7950, 450);

    cmdNext = navigationButton(this, QStringLiteral("cmdNext"), QStringLiteral("ne&xt wk."),
                               QStringLiteral("Next week"), pictures::nextDay(), NavigationButton);
    cmdNext->setFocusPolicy(Qt::StrongFocus);
    // Aligned to the right edge of the right column: 5550 + 5190 - 1215 = 9525, so it ends at
    // 10740.
    place(cmdNext, RightColumn + BlockWidth - 1215, 60, 1215, 600);
    connect(cmdNext, &QToolButton::clicked, this, [this] { stepWeek(7); });
}

void frmWeekAtaGlance::buildDayBlock(int day)
{
    const auto [left, top, height] = Blocks[day];
    lblWeekday[day] = named<QLabel>(this, indexedName("lblWeekday", day));
    lblWeekday[day]->setText(QLatin1String(WeekdayNames[day]));
    lblWeekday[day]->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    place(lblWeekday[day], left, top, 480, HeaderHeight);

    lblListDate[day] = named<QLabel>(this, indexedName("lblListDate", day));
    lblListDate[day]->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    place(lblListDate[day], left + 495, top, 930, HeaderHeight);

    lblHoliday[day] = named<QLabel>(this, indexedName("lblHoliday", day));
    lblHoliday[day]->setFont(designFont(QStringLiteral("MS Sans Serif"), 6.75));
    lblHoliday[day]->setAlignment(Qt::AlignCenter);
    lblHoliday[day]->setWordWrap(true);
    setBackColour(lblHoliday[day], colours::vbYellow);
    // This label takes the width the others leave: 5190 - 1440 - 1125 = 2625 twips. It ends 4065
    // from the block's left edge, 45 before the count label at 4110.
    place(lblHoliday[day], left + 1440, top, BlockWidth - 1440 - 1125, HeaderHeight);

    lblNumber[day] = named<QLabel>(this, indexedName("lblNumber", day));
    lblNumber[day]->setAlignment(Qt::AlignCenter);
    lblNumber[day]->setToolTip(QStringLiteral("Entries on this day"));
    setSingleBorder(lblNumber[day]);
    place(lblNumber[day], left + BlockWidth - 1080, top, 450, HeaderHeight);

    cmdGoTo[day] = named<QPushButton>(this, indexedName("cmdGoTo", day));
    cmdGoTo[day]->setIcon(pictures::goToDay());
    cmdGoTo[day]->setToolTip(GoToTip);
    // Enter on it goes to the day, as it does on the day's list.
    cmdGoTo[day]->setAutoDefault(true);
    setBackColour(cmdGoTo[day], GoToButton);
    place(cmdGoTo[day], left + BlockWidth - 585, top, 585, HeaderHeight);
    connect(cmdGoTo[day], &QPushButton::clicked, this, [this, day] { goTo(day); });

    List1[day] = named<QListWidget>(this, indexedName("List1", day));
    // The list starts 45 twips under the header and stops 60 short of the next block. For a height
    // of 2160 it is 2160 - 390 - 105 = 1665 high.
    place(List1[day], left, top + HeaderHeight + 45, BlockWidth, height - HeaderHeight - 105);
    // One line of text each: the list measures one line, not every line at
    // each week, and draws each line's text laid out once.
    List1[day]->setUniformItemSizes(true);
    List1[day]->setItemDelegate(new TextLineDelegate(List1[day]));
    // Enter and a double click go to the day, as the go-to button does.
    List1[day]->installEventFilter(this);
    // Qt delivers key presses to the list itself but mouse events to its viewport, so the filter
    // has to be on both.
    List1[day]->viewport()->installEventFilter(this);
}

void frmWeekAtaGlance::buildBottomRow()
{
    lblTotal = named<QLabel>(this, QStringLiteral("lblTotal"));
    lblTotal->setText(QStringLiteral("Total for the week:"));
    place(lblTotal, LeftColumn, 7320, 1500, 375);
    lblTotalNumber = named<QLabel>(this, QStringLiteral("lblTotalNumber"));
    lblTotalNumber->setAlignment(Qt::AlignCenter);
    setSingleBorder(lblTotalNumber);
    place(lblTotalNumber, LeftColumn + 1530, 7320, 600, 375);

    // Left without a caption because load() sets it to name the kind of entries not being shown.
    cmdSwitch = dialogButton(this, QStringLiteral("cmdSwitch"), QString());
    place(cmdSwitch, 3060, 7260, 2640, 495);
    connect(cmdSwitch, &QPushButton::clicked, this, &frmWeekAtaGlance::switchEntries);

    cmdPrint = dialogButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    place(cmdPrint, 6000, 7260, 1920, 495);
    // Reads monday_ when clicked, so the range is that of the week on the screen, Monday to Monday
    // + 6.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        emit printRequested(monday_, monday_.addDays(Days - 1), vars().WeekShowsAppointments);
    });

    cmdNeverMind = dialogButton(this, QStringLiteral("cmdNeverMind"), QStringLiteral("&Never Mind"));
    place(cmdNeverMind, 8220, 7260, 1920, 495);
    connect(cmdNeverMind, &QPushButton::clicked, this, &QWidget::close);
}

bool frmWeekAtaGlance::load()
{
    auto& v = vars();
    // With Sunday counted as 1, Monday is 2. A Thursday goes back three days and a Sunday six, so
    // the week of a Sunday is the one that ends on it. The result is written to vars() itself,
    // even if the read below fails.
    while (v.WeekViewDate.weekdaySundayFirst() != 2)
        v.WeekViewDate = v.WeekViewDate.addDays(-1);
    const Date monday = v.WeekViewDate.datePart();
    const bool appointments = v.WeekShowsAppointments;

    // The whole week is read before anything is shown, so a file that fails
    // part way leaves no half-filled week on the screen.
    store::Database* db = source_.get();
    if (!db)
        return false;
    std::array<std::vector<WeekLine>, Days> week;
    const auto readWeek = [&] { week = weekLines(*db, monday, appointments); };
    if (!tryOrTell(readWeek, QStringLiteral("The week could not be read from the calendar file:\n"),
                   QStringLiteral("Cannot read database")))
        return false;

    // Changed only once the read has succeeded, so after a failure goTo() and printing still refer
    // to the week whose lines are displayed.
    monday_ = monday;
    setWindowTitle(QStringLiteral("Week of %1 through %2")
                       .arg(Format(monday, u"dddd mmmm d, yyyy"), Format(monday.addDays(6), u"dddd mmmm d, yyyy")));
    lblApptOrToDo->setText(appointments ? QStringLiteral("Appointments") : QStringLiteral("To Do List"));
    cmdSwitch->setText(appointments ? QStringLiteral("&Switch to To Do List")
                                    : QStringLiteral("&Switch to Appointments"));
    int total = 0;
    for (int day = 0; day < Days; ++day) {
        lblListDate[day]->setText(Format(monday.addDays(day), u"mmm d"));
        const QString spokenDay = Format(monday.addDays(day), u"dddd, mmmm d");
        List1[day]->setAccessibleName(spokenDay);
        cmdGoTo[day]->setAccessibleName(QStringLiteral("Go to ") + spokenDay);
        // WeekRowOf has room for Lines entries a day, so the list, the day's count and the total
        // all stop at 29.
        const int count = std::min(int(week[day].size()), Lines);
        QStringList lines;
        for (int line = 0; line < count; ++line) {
            // The line comes first and the day second, as goTo() reads it. Values of a longer
            // earlier week may remain beyond count, but no list line leads to them.
            WeekRowOf[line][day] = Byte(week[day][line].formLocation);
            lines << week[day][line].text;
        }
        List1[day]->clear();
        List1[day]->addItems(lines);
        // Laid out now, the new lines are drawn in the paint that shows the
        // week; a list left to lay them out later draws itself empty first.
        List1[day]->doItemsLayout();
        lblNumber[day]->setNum(count);
        total += count;
    }
    lblTotalNumber->setNum(total);
    // Must come after monday_ is set, since the names are looked up by counting days from it.
    showHolidayNames();
    return true;
}

void frmWeekAtaGlance::showHolidayNames()
{
    for (int day = 0; day < Days; ++day) {
        const QString names = HolidayName(monday_.addDays(day));
        lblHoliday[day]->setText(names);
        // Several names may not fit the small label; the tip shows them whole.
        setPlainToolTip(lblHoliday[day], names);
    }
}

// A step or switch shows the new week in this same window, read afresh.
void frmWeekAtaGlance::reloadOrClose()
{
    if (!load())
        close();
}

void frmWeekAtaGlance::stepWeek(int days)
{
    // load() has left this on a Monday, so seven days either way is a Monday again and its search
    // loop has nothing to do.
    vars().WeekViewDate = vars().WeekViewDate.addDays(days);
    reloadOrClose();
}

void frmWeekAtaGlance::switchEntries()
{
    // Kept in vars() and not reset by open(), so a later opening starts with the kind chosen here.
    vars().WeekShowsAppointments = !vars().WeekShowsAppointments;
    reloadOrClose();
}

void frmWeekAtaGlance::goTo(int day)
{
    auto& v = vars();
    if (const std::optional<int> line = highlightedLine(List1[day])) {
        // A line number is only a position in the list; WeekRowOf turns it into the entry's
        // formLocation, which the day view needs.
        v.WeekGoToRow = WeekRowOf[*line][day];
        v.WeekGoToPending = true;
    }
    v.SearchJumpPending = false;
    // The vars() fields are set before this, because a directly connected slot runs inside the
    // emit and reads them there.
    emit goToDayRequested(monday_.addDays(day));
    close();
}

bool frmWeekAtaGlance::eventFilter(QObject* watched, QEvent* event)
{
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    // Key_Return is the main key and Key_Enter the one on the keypad. The casts are reached only
    // once the type is known to be KeyPress.
    const bool enter = event->type() == QEvent::KeyPress
                       && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                           || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (doubleClick || enter) {
        for (int day = 0; day < Days; ++day) {
            // Matched against the object that receives each kind of event: the viewport for a
            // double click, the list for Enter. Returning true keeps the list from acting on the
            // event as well.
            if (watched == (doubleClick ? static_cast<QObject*>(List1[day]->viewport()) : List1[day])) {
                goTo(day);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qd::calendar
