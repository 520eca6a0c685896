// The month view: the grid of a month with its marks and heights, the jumps
// by mouse and typed day numbers, stepping months, and the way in from the
// day view's month button.
#include "calendar/CalendarJumps.h"
#include "calendar/frmMonth.h"
#include "calendar/frmYear.h"
#include "dayview/frmDisplayDay.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/TypedKeys.h"
#include "shared/WidgetLook.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <vector>

using namespace qd;
using calendar::CalendarJumps;
using calendar::frmMonth;

// Lets Qt Test carry a Date through the data columns and QFETCH. The macro has to stand outside
// any namespace, with the type's name written in full.
Q_DECLARE_METATYPE(qd::Date)

namespace {

// A Thursday, so the month starts in cell 4 of a grid whose weeks begin on Sunday: day 7 is in
// cell 10, day 17 in cell 20.
const Date March2001 = Date::fromYmd(2001, 3, 1);

// The day view's fixture with the month view's own starting point added. The month is passed on as
// the day view's date too, and the clock stands at 9 March 2001 unless a test says otherwise.
struct Fixture : test::DayFixture {
    explicit Fixture(Date month = March2001, Date now = Date::fromYmdHms(2001, 3, 9, 10, 0, 0))
        : DayFixture(month, now)
    {
        // frmMonth::open is not told which month to show, so the global has to be set before it is
        // called.
        vars().MonthViewMonth = month;
    }
    // The view gets a function that finds the database, not the database itself. The function
    // refers to this fixture and may be called only while the fixture lives.
    frmMonth* open()
    {
        return frmMonth::open([this] { return &file.db(); });
    }
    void addAppointment(Date day, int slot = 4)
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(day));
        store::addAppointment(rs, day, slot, {QStringLiteral("Meeting"), 0, false, {}});
    }
    void addToDo(Date day)
    {
        store::Recordset<store::ToDoItem> rs(file.db(), store::queries::toDosOnDay(day));
        store::addToDo(rs, day, 0, {QStringLiteral("Call"), false, {}});
    }
};

// The days and weeks the month view sends the user to.
struct Jumps {
    // The lambdas are tied to context, so the connections end with this object. CalendarJumps is
    // one shared instance that outlives it, and would otherwise call into a destroyed recorder
    // during a later test.
    explicit Jumps(bool weekViewToo)
    {
        QObject::connect(&CalendarJumps::instance(), &CalendarJumps::dayChosen, &context,
                         [this](Date day) { days.push_back(day); });
        // Leaving the week signal without a receiver stands for a program that has no week view
        // yet.
        if (weekViewToo)
            QObject::connect(&CalendarJumps::instance(), &CalendarJumps::weekChosen, &context,
                             [this](Date day) { weeks.push_back(day); });
    }
    QObject context;
    std::vector<Date> days;
    std::vector<Date> weeks;
};

// DayCell is indexed by the day minus one and gives the cell's index in lblDay. Ask only for days
// the shown month has: for the others it holds NoCell, which is no index.
QLabel* cellOfDay(frmMonth& view, int day)
{
    return view.lblDay[view.DayCell[std::size_t(day - 1)]];
}

// Asks for both yellow text and an underline. Today's cell is green even with entries, so this
// returns false for it and the tests check that cell separately.
bool isMarked(const QWidget* cell)
{
    return textColour(cell) == colours::vbYellow && cell->font().underline();
}

// Skips hidden windows, because a closed month view is kept for the next opening and stays among
// the top-level widgets. Returns null if no window of the type is on the screen.
template <class Window>
Window* shownWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<Window*>(window); shown && shown->isVisible())
            return shown;
    return nullptr;
}

QColor backOf(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// Types `keys`; a "|" stands for a pause in which the typed digits expire.
void type(QWidget* window, const QString& keys)
{
    // A pause is made by firing the timer's signal directly, so the tests neither wait for the
    // real interval nor depend on its length.
    for (const QChar key : keys) {
        if (key == u'|')
            QMetaObject::invokeMethod(TypedKeys::instance().Timer6, "timeout");
        else
            QTest::keyClicks(window, QString(key));
    }
}

}  // namespace

class MonthViewTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void gridAndHeight_data();
    void gridAndHeight();
    void marks();
    void typedDays_data();
    void typedDays();
    void mouseButtons_data();
    void mouseButtons();
    void stepsMonthsAndOpensTheYearView();
    void stepsStopAtTheCalendarsEnds();
    void escCloses();
    void hoverFollowsTheMouse();
    void monthButtonOpensAndRedrawsTheView();
    void keysStillWorkAfterTheMainWindowIsRebuilt();
    void reopenedViewIsDrawnAfresh();
};

// Qt Test calls this after each test function and each data row, also when one has failed, so no
// window is left for shownWindow() to find in the next.
void MonthViewTest::cleanup()
{
    // The main window goes first and without its question, which would otherwise wait for an
    // answer that no one gives.
    if (startup::mdiStart* main = startup::mdiStart::instance())
        main->closeWithoutAsking();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
    // Objects handed to deleteLater() go only when their event is delivered. Doing it here keeps
    // them from lasting into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The cells follow from the weekday of the first and the length of the month: January 2027 starts
// in cell 5 and ends in 5 + 30 = 35, the first cell of the sixth row, while April 2027 ends in 4 +
// 29 = 33, still in the fifth. The heights do not grow evenly, 600 twips for the fifth row and 240
// for the sixth.
void MonthViewTest::gridAndHeight_data()
{
    QTest::addColumn<Date>("month");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("lastCell");
    QTest::addColumn<int>("heightTwips");

    QTest::newRow("February 2026: Sunday start, four rows") << Date::fromYmd(2026, 2, 1) << 0 << 27 << 3780;
    QTest::newRow("November 2026: 30 days from Sunday, five rows") << Date::fromYmd(2026, 11, 1) << 0 << 29 << 4380;
    QTest::newRow("January 2027: 31 days from Friday, six rows") << Date::fromYmd(2027, 1, 1) << 5 << 35 << 4620;
    QTest::newRow("August 2026: Saturday start, six rows") << Date::fromYmd(2026, 8, 1) << 6 << 36 << 4620;
    QTest::newRow("April 2027: 30 days from Thursday, ends in cell 33") << Date::fromYmd(2027, 4, 1) << 4 << 33 << 4380;
}

void MonthViewTest::gridAndHeight()
{
    QFETCH(Date, month);
    QFETCH(int, firstCell);
    QFETCH(int, lastCell);
    QFETCH(int, heightTwips);
    // Forty days past the first is beyond the longest month, so today is not in the grid.
    Fixture f(month, month.addDays(40));
    frmMonth* view = f.open();

    QCOMPARE(view->height(), px(heightTwips));
    QCOMPARE(view->width(), px(frmMonth::Width));
    // Six weeks of seven cells, the most a month can touch. Cells before the first and after the
    // last day must be hidden, not merely empty.
    for (int cell = 0; cell < 42; ++cell) {
        const bool filled = cell >= firstCell && cell <= lastCell;
        QCOMPARE(view->lblDay[cell]->isVisible(), filled);
        if (filled)
            QCOMPARE(view->lblDay[cell]->text(), QString::number(cell - firstCell + 1));
    }
    // Turns the cells back into the length of the month: for April 2027, 33 - 4 + 1 = 30.
    // DayCell[29] must then be 33, and the place for day 31 must hold NoCell.
    const int days = lastCell - firstCell + 1;
    QCOMPARE(int(view->DayCell[std::size_t(days - 1)]), lastCell);
    for (int day = days + 1; day <= 31; ++day)
        QCOMPARE(view->DayCell[std::size_t(day - 1)], frmMonth::NoCell);
}

void MonthViewTest::marks()
{
    Fixture f;  // March 2001, today the 9th
    f.addAppointment(Date::fromYmd(2001, 3, 7));
    f.addToDo(Date::fromYmd(2001, 3, 20));
    f.addToDo(Date::fromYmd(2001, 3, 9));
    f.addAppointment(Date::fromYmd(2001, 3, 17));
    f.addAppointment(Date::fromYmd(2001, 2, 28));  // the neighbouring months mark nothing here
    f.addToDo(Date::fromYmd(2001, 4, 1));
    frmMonth* view = f.open();

    QCOMPARE(view->windowTitle(), QStringLiteral("2001   Quillday"));
    QCOMPARE(view->lblMonth->text(), QStringLiteral("March"));
    QVERIFY(isMarked(cellOfDay(*view, 7)));
    QVERIFY(isMarked(cellOfDay(*view, 20)));  // a to-do item only
    QCOMPARE(textColour(cellOfDay(*view, 9)), colours::vbGreen);  // today, with entries
    QVERIFY(cellOfDay(*view, 9)->font().underline());
    for (int day : {1, 10, 31}) {
        QCOMPARE(textColour(cellOfDay(*view, day)), calendar::UnmarkedText);
        QVERIFY(!cellOfDay(*view, day)->font().underline());
    }
    // Saint Patrick's Day has its asterisk, entries or not; the 16th has none.
    QVERIFY(view->lblSpecial[view->DayCell[16]]->isVisible());
    QVERIFY(isMarked(cellOfDay(*view, 17)));
    // Index 15 is the 16th, as index 16 above is the 17th.
    QVERIFY(!view->lblSpecial[view->DayCell[15]]->isVisible());
}

void MonthViewTest::typedDays_data()
{
    QTest::addColumn<Date>("month");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("day");   // 0: nowhere
    QTest::addColumn<int>("week");  // 0: nowhere

    const Date november = Date::fromYmd(2026, 11, 1);
    QTest::newRow("1 5 d: the 15th") << March2001 << QStringLiteral("15d") << 15 << 0;
    QTest::newRow("capital D") << March2001 << QStringLiteral("7D") << 7 << 0;
    // The pause drops the 1, so the 5 stands alone. Without it the same keys would mean the 15th.
    QTest::newRow("1, a pause, then 5 d: the 5th") << March2001 << QStringLiteral("1|5d") << 5 << 0;
    QTest::newRow("2 1 w: the week of the 21st") << March2001 << QStringLiteral("21w") << 0 << 21;
    // November has 30 days, so the number is refused and not carried over into December.
    QTest::newRow("3 1 w in November") << november << QStringLiteral("31w") << 0 << 0;
    QTest::newRow("3 1 d in November") << november << QStringLiteral("31d") << 0 << 0;
    QTest::newRow("0 d") << March2001 << QStringLiteral("0d") << 0 << 0;
    QTest::newRow("d alone") << March2001 << QStringLiteral("d") << 0 << 0;
    // A third digit makes the number invalid, even where the leading zero would leave a real day,
    // 15.
    QTest::newRow("three digits") << March2001 << QStringLiteral("015d") << 0 << 0;
    QTest::newRow("3 2 d") << March2001 << QStringLiteral("32d") << 0 << 0;
    QTest::newRow("other letters change nothing") << March2001 << QStringLiteral("1x2d") << 12 << 0;
}

void MonthViewTest::typedDays()
{
    QFETCH(Date, month);
    QFETCH(QString, keys);
    QFETCH(int, day);
    QFETCH(int, week);
    Fixture f(month);
    Jumps jumps(true);
    QPointer<frmMonth> view = f.open();
    type(view, keys);

    // The month is its first day, so day 15 is 14 days on. A zero in the data row means that no
    // jump may be recorded.
    const std::vector<Date> days = day ? std::vector{month.addDays(day - 1)} : std::vector<Date>{};
    const std::vector<Date> weeks = week ? std::vector{month.addDays(week - 1)} : std::vector<Date>{};
    QCOMPARE(jumps.days, days);
    QCOMPARE(jumps.weeks, weeks);
    // A jump closes the view, while a refused number leaves it open for another try.
    QCOMPARE(view->isVisible(), !day && !week);
    // The letter uses up the digits even when they led nowhere, so they cannot become part of the
    // next number typed.
    QVERIFY(vars().TypedDigits.isEmpty());
    if (week)
        QCOMPARE(vars().WeekViewDate, weeks.front());
}

void MonthViewTest::mouseButtons_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("weekView");
    QTest::addColumn<bool>("toDay");
    QTest::addColumn<bool>("toWeek");
    QTest::addColumn<bool>("closes");

    QTest::newRow("left: the day") << Qt::LeftButton << true << true << false << true;
    QTest::newRow("right: the week") << Qt::RightButton << true << false << true << true;
    // With nothing to receive the week, the click must not close the view either, or the user
    // would be left with neither.
    QTest::newRow("right with no week view yet: nothing") << Qt::RightButton << false << false << false << false;
    QTest::newRow("middle: closes only") << Qt::MiddleButton << true << false << false << true;
}

void MonthViewTest::mouseButtons()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, weekView);
    QFETCH(bool, toDay);
    QFETCH(bool, toWeek);
    QFETCH(bool, closes);
    Fixture f;
    Jumps jumps(weekView);
    QPointer<frmMonth> view = f.open();
    QLabel* cell = cellOfDay(*view, 17);
    const QPoint underTheAsterisk(20, 5);
    // The press below is sent straight to the cell, which alone would not prove that a real click
    // gets there. The 17th has an asterisk, and this shows that it does not catch the mouse at
    // that point.
    QCOMPARE(view->childAt(cell->geometry().topLeft() + underTheAsterisk), cell);
    QTest::mousePress(cell, button, {}, underTheAsterisk);

    const Date day = Date::fromYmd(2001, 3, 17);
    QCOMPARE(jumps.days, toDay ? std::vector{day} : std::vector<Date>{});
    QCOMPARE(jumps.weeks, toWeek ? std::vector{day} : std::vector<Date>{});
    QCOMPARE(view->isVisible(), !closes);
}

// No step leaves the years a calendar holds: past them nothing could be
// stored or shown.
void MonthViewTest::stepsStopAtTheCalendarsEnds()
{
    Fixture f(Date::fromYmd(100, 1, 1));
    frmMonth* view = f.open();
    test::click(view->cmdBack);
    QCOMPARE(vars().MonthViewMonth, Date::fromYmd(100, 1, 1));
    // Sets the month directly, as stepping from the year 100 would take well over a hundred
    // thousand clicks. The buttons count from this global, not from the month last drawn.
    vars().MonthViewMonth = Date::fromYmd(9999, 12, 1);
    test::click(view->cmdFwd);
    QCOMPARE(vars().MonthViewMonth, Date::fromYmd(9999, 12, 1));
    // The end blocks only the step outward: going back from December 9999 still works.
    test::click(view->cmdBack);
    QCOMPARE(vars().MonthViewMonth, Date::fromYmd(9999, 11, 1));
}

void MonthViewTest::stepsMonthsAndOpensTheYearView()
{
    Fixture f(Date::fromYmd(2026, 12, 1), Date::fromYmd(2026, 6, 1));
    f.addAppointment(Date::fromYmd(2027, 1, 4));
    frmMonth* view = f.open();
    // Leaves a digit waiting, so that the check after the step can show that it was dropped.
    QTest::keyClicks(view, QStringLiteral("1"));

    test::click(view->cmdFwd);
    QCOMPARE(vars().MonthViewMonth, Date::fromYmd(2027, 1, 1));
    QCOMPARE(view->windowTitle(), QStringLiteral("2027   Quillday"));
    QCOMPARE(view->lblMonth->text(), QStringLiteral("January"));
    // January 2027 needs six rows where December 2026 needed five, so the open window has to grow,
    // and shrink again on the way back.
    QCOMPARE(view->height(), px(4620));
    QVERIFY(isMarked(cellOfDay(*view, 4)));
    QVERIFY(vars().TypedDigits.isEmpty());  // every opening starts without typed digits

    test::click(view->cmdBack);
    test::click(view->cmdBack);
    QCOMPARE(vars().MonthViewMonth, Date::fromYmd(2026, 11, 1));
    QCOMPARE(view->height(), px(4380));
    QVERIFY(!isMarked(view->lblDay[3]));  // the 4th of January's cell, now 4 November
    // November 2026 fills cells 0 to 29. Cell 30 held 26 January a moment ago and has to be hidden
    // when the grid is drawn again.
    QVERIFY(!view->lblDay[30]->isVisible());

    // From the keyboard alone: Enter on a stepping button steps.
    view->cmdFwd->setFocus();
    QTest::keyClick(view->cmdFwd, Qt::Key_Return);
    QCOMPARE(vars().MonthViewMonth, Date::fromYmd(2026, 12, 1));

    test::click(view->cmdYearView);
    QVERIFY(!view->isVisible());
    QCOMPARE(int(vars().YearViewYear), 2026);
    auto* year = shownWindow<calendar::frmYear>();
    QVERIFY(year);
    QCOMPARE(year->windowTitle(), QStringLiteral("2026   Quillday"));
}

void MonthViewTest::escCloses()
{
    Fixture f;
    frmMonth* view = f.open();
    // Qt passes a window's shortcuts only to the active window, so the key must wait until this
    // one is. It then goes to a button, as Esc has to work wherever the focus is.
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view->cmdFwd, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
}

void MonthViewTest::hoverFollowsTheMouse()
{
    Fixture f;
    frmMonth* view = f.open();
    QLabel* first = cellOfDay(*view, 1);
    QLabel* second = cellOfDay(*view, 2);
    test::moveOver(first);
    QCOMPARE(backOf(first), colours::vbMagenta);
    test::moveOver(second);
    QCOMPARE(backOf(first), colours::vbBlue);
    QCOMPARE(backOf(second), colours::vbMagenta);
    // Moving onto the form between the cells has to clear the highlight too, as no other cell is
    // entered that would take it over.
    test::moveOver(view);
    for (QLabel* cell : view->lblDay)
        QCOMPARE(backOf(cell), colours::vbBlue);
}

void MonthViewTest::monthButtonOpensAndRedrawsTheView()
{
    Fixture f(Date::fromYmd(2001, 3, 15));
    startup::mdiStart* main = f.openMainWindow();
    dayview::frmDisplayDay* day = main->dayView();
    test::click(day->cmdMonth);
    frmMonth* view = shownWindow<frmMonth>();
    QVERIFY(view);
    // The day view stands on the 15th, but the month view counts days from the first, so the
    // button has to store the first of the month.
    QCOMPARE(vars().MonthViewMonth, March2001);

    // Asked for again on another date, the open view shows that month, so
    // "next" steps from the month on the screen.
    day->showDate(Date::fromYmd(2001, 6, 10));
    test::click(day->cmdMonth);
    QCOMPARE(shownWindow<frmMonth>(), view);
    QCOMPARE(view->lblMonth->text(), QStringLiteral("June"));
    test::click(view->cmdFwd);
    QCOMPARE(view->lblMonth->text(), QStringLiteral("July"));

    // Set by hand to show that a jump from the month view cancels a search jump still waiting.
    vars().SearchJumpPending = true;
    type(view, QStringLiteral("5d"));
    QCOMPARE(day->shownDate(), Date::fromYmd(2001, 7, 5));
    QVERIFY(!vars().SearchJumpPending);
    QVERIFY(!view->isVisible());
}

void MonthViewTest::keysStillWorkAfterTheMainWindowIsRebuilt()
{
    Fixture f(Date::fromYmd(2001, 3, 15));
    test::click(f.openMainWindow()->dayView()->cmdMonth);
    frmMonth* view = shownWindow<frmMonth>();

    // Another start-up (a calendar switched) builds a new main window and
    // day view while the month view stays on the screen.
    startup::mdiStart::instance()->closeWithoutAsking();
    // Destroys the old main window and its day view now. Left to a later event loop, they could
    // still answer the jump that the new day view has to receive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.addAppointment(Date::fromYmd(2001, 4, 2));
    // This digit must be gone after the step. If it stayed, the 5 typed at the end would make 45,
    // which is no day.
    type(view, QStringLiteral("4"));
    test::click(view->cmdFwd);  // no calendar open meanwhile: drawn without marks
    QVERIFY(!isMarked(cellOfDay(*view, 2)));
    startup::mdiStart* rebuilt = f.openMainWindow();
    // Back and forth draws April again, this time with the calendar open, so the mark for the 2nd
    // appears.
    test::click(view->cmdBack);
    test::click(view->cmdFwd);
    QVERIFY(isMarked(cellOfDay(*view, 2)));

    type(view, QStringLiteral("5d"));
    QCOMPARE(rebuilt->dayView()->shownDate(), Date::fromYmd(2001, 4, 5));
}

// A closed month view is kept for the next opening, which draws the other
// calendar's month in it from scratch and centres it as a new one.
void MonthViewTest::reopenedViewIsDrawnAfresh()
{
    QPointer<frmMonth> closed;
    {
        Fixture f;  // March 2001, today the 9th
        f.addAppointment(Date::fromYmd(2001, 3, 7));
        closed = f.open();
        // Moves the window off centre, so that the check of its position at the end can fail if
        // the next opening keeps the old place.
        closed->move(closed->pos() + QPoint(40, 30));
        closed->close();
    }
    const Date april = Date::fromYmd(2001, 4, 1);
    // Today is now 2 May, outside the month shown, so no cell of April may be green.
    Fixture f(april, Date::fromYmdHms(2001, 5, 2, 10, 0, 0));
    f.addAppointment(Date::fromYmd(2001, 4, 9));
    frmMonth* view = f.open();

    // The same object has to come back. Had closing deleted it, the QPointer would be null here.
    QCOMPARE(view, closed.data());
    QVERIFY(view->isVisible());
    QCOMPARE(view->lblMonth->text(), QStringLiteral("April"));
    QVERIFY(isMarked(cellOfDay(*view, 9)));
    for (int day : {7, 30})
        QCOMPARE(textColour(cellOfDay(*view, day)), calendar::UnmarkedText);  // nor the old today's green
    QCOMPARE(view->height(), px(frmMonth::heightForRows(calendar::weekRows(april))));
    QCOMPARE(view->pos(), view->screen()->availableGeometry().center() - view->rect().center());
}

// The tests show real widgets and need a QApplication, unlike the date rules, which run without
// one.
QTEST_MAIN(MonthViewTest)
#include "tst_monthview.moc"
