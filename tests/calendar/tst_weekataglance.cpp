// The week at a glance: the Monday-to-Sunday week around a date, its lines
// for appointments and to-do items, stepping and switching in place, going
// to a day with or without an entry, the print preset, and its life beside
// the main window.
#include "calendar/CalendarJumps.h"
#include "calendar/frmWeekAtaGlance.h"
#include "dayview/frmDisplayDay.h"
#include "printing/frmPrintRange.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace qd;
using calendar::frmWeekAtaGlance;
using test::click;

// Makes Date usable in a QVariant, as test data columns and spied signal arguments need. The macro
// specialises a template of Qt's, so it stands outside the namespaces and names the type in full.
Q_DECLARE_METATYPE(qd::Date)

namespace {

const Date Thursday = Date::fromYmd(2001, 3, 15);
// Thursday lies three days on, so it is number 3 in the per-day arrays, which count from Monday as
// 0. Monday.addDays(6) is Sunday, the last day shown.
const Date Monday = Date::fromYmd(2001, 3, 12);

struct Fixture : test::DayFixture {
    Fixture() : DayFixture(Thursday, Thursday.addHours(9)) {}

    // The week view of `day` over `owner`, on the fixture's calendar.
    frmWeekAtaGlance* open(Date day)
    {
        return frmWeekAtaGlance::open(&owner, day, [this] { return &file.db(); });
    }
    void addAppointment(Date day, int slot, int extraSlots, const QString& text)
    {
        // A slot is half an hour and slot 0 starts at 6:00a. extraSlots counts those after the
        // first: slot 8 with 3 more runs from 10:00a to 11:59a.
        store::Recordset<store::Appointment> rows(file.db(), store::queries::appointmentsOnDay(day));
        store::addAppointment(rows, day, slot, {text, extraSlots, false, {}});
    }
    void addToDo(Date day, int row, const QString& text, bool completed)
    {
        // row is the item's place in the day's list, not a time. Places may be left free, and the
        // go-to hands this number on.
        store::Recordset<store::ToDoItem> rows(file.db(), store::queries::toDosOnDay(day));
        store::addToDo(rows, day, row, {text, completed, {}});
    }

    QWidget owner;
};

QStringList listDates(const frmWeekAtaGlance& week)
{
    QStringList dates;
    for (const QLabel* label : week.lblListDate)
        dates << label->text();
    return dates;
}

// The week view on screen, if any (closed ones wait for their deletion).
frmWeekAtaGlance* shownWeek()
{
    // A window with an owner is still a top-level widget, so this finds views opened over a
    // fixture's owner as well as over the main window. With none on screen it returns null, which
    // tests use to check a closing.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* week = qobject_cast<frmWeekAtaGlance*>(window); week && week->isVisible())
            return week;
    return nullptr;
}

}  // namespace

class WeekAtaGlanceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void weekRunsFromMonday_data();
    void weekRunsFromMonday();
    void appointmentLinesCountsAndTotal();
    void spansStoredPastTheDayEndAtItsLastSlot_data();
    void spansStoredPastTheDayEndAtItsLastSlot();
    void toDoLinesAndSwitchingIsKept();
    void stepsSevenDaysInPlace();
    void enterOnAStepButtonSteps_data();
    void enterOnAStepButtonSteps();
    void goToSetsThePendingJump_data();
    void goToSetsThePendingJump();
    void printPresetsTheWeek();
    void neverMindAndEscapeClose();
    void focusStartsOnTheOpenedDayAndTabsInReadingOrder();
    void goToFromTheMainWindowOpensTheEntry();
    void reopenedWeekIsTheKeptWindow();
    void switchingTheCalendarClosesTheWeek();
    void monthViewAsksForTheWeek();
    void printPresetsTheRangePrint();
};

void WeekAtaGlanceTest::init()
{
    // Which list the view shows and a pending go-to are kept in program variables, not in the
    // window. Without the reset a test that switched to to-do items would change what the next one
    // sees.
    resetProgramVariables();
}

void WeekAtaGlanceTest::weekRunsFromMonday_data()
{
    QTest::addColumn<Date>("opened");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("newYearsDay");  // block that names New Year's Day, -1 none
    // Shared by the first two rows: 5 March is the Monday and 11 March the Sunday of the same
    // week, so both ends must give the same seven dates.
    const QStringList march{"Mar 5", "Mar 6", "Mar 7", "Mar 8", "Mar 9", "Mar 10", "Mar 11"};
    QTest::newRow("a Sunday shows the week from the Monday before")
        << Date::fromYmd(2001, 3, 11) << "Week of Monday March 5, 2001 through Sunday March 11, 2001" << march << -1;
    QTest::newRow("a Monday starts its own week")
        << Date::fromYmd(2001, 3, 5) << "Week of Monday March 5, 2001 through Sunday March 11, 2001" << march << -1;
    // 31 December 2026 is a Thursday, so 1 January is the Friday, block 4. The title has to name
    // both years.
    QTest::newRow("a week running into the next year")
        << Date::fromYmd(2026, 12, 31)
        << "Week of Monday December 28, 2026 through Sunday January 3, 2027"
        << QStringList{"Dec 28", "Dec 29", "Dec 30", "Dec 31", "Jan 1", "Jan 2", "Jan 3"} << 4;
}

void WeekAtaGlanceTest::weekRunsFromMonday()
{
    QFETCH(Date, opened);
    QFETCH(QString, title);
    QFETCH(QStringList, dates);
    QFETCH(int, newYearsDay);
    Fixture f;
    frmWeekAtaGlance* week = f.open(opened);
    QVERIFY(week);
    QCOMPARE(week->windowTitle(), title);
    QCOMPARE(listDates(*week), dates);
    QCOMPARE(vars().WeekViewDate.weekdayMondayFirst(), 1u);
    for (int day = 0; day < frmWeekAtaGlance::Days; ++day) {
        QCOMPARE(week->lblHoliday[day]->text().isEmpty(), day != newYearsDay);
        QVERIFY(week->cmdGoTo[day]->toolTip().startsWith(
            QStringLiteral("Highlight an entry and click here to display this date and entry.  If no entry")));
    }
}

void WeekAtaGlanceTest::appointmentLinesCountsAndTotal()
{
    Fixture f;
    // The three go in latest first and must come out by time. Slots 17, 8 and 6 start at 2:30p,
    // 10:00a and 9:00a.
    f.addAppointment(Thursday, 17, 0, QStringLiteral("Staff meeting"));
    f.addAppointment(Thursday, 8, 3, QStringLiteral("Dentist"));
    f.addAppointment(Thursday, 6, 1, QStringLiteral("Breakfast"));
    f.addAppointment(Monday.addDays(6), 28, 0, QStringLiteral("Late call"));
    // Seven days after Monday is the next Monday, just outside the week. Neither this nor the
    // to-do item below may count, so the total stays at 3 + 1 = 4.
    f.addAppointment(Monday.addDays(7), 0, 0, QStringLiteral("Next week"));
    f.addToDo(Thursday, 0, QStringLiteral("Not an appointment"), false);
    frmWeekAtaGlance* week = f.open(Thursday);
    QVERIFY(week);
    QCOMPARE(week->lblApptOrToDo->text(), QStringLiteral("Appointments"));
    QCOMPARE(week->cmdSwitch->text(), QStringLiteral("&Switch to To Do List"));
    QCOMPARE(test::listLines(week->List1[3]), QStringList({"09:00a-09:59a  Breakfast", "10:00a-11:59a  Dentist",
                                                   "02:30p-02:59p  Staff meeting"}));
    QCOMPARE(test::listLines(week->List1[6]), QStringList({"08:00p-08:29p  Late call"}));
    const QStringList counts{"0", "0", "0", "3", "0", "0", "1"};
    for (int day = 0; day < frmWeekAtaGlance::Days; ++day)
        QCOMPARE(week->lblNumber[day]->text(), counts[day]);
    QCOMPARE(week->lblTotalNumber->text(), QStringLiteral("4"));
}

void WeekAtaGlanceTest::spansStoredPastTheDayEndAtItsLastSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<qint64>("span");
    QTest::addColumn<QString>("line");
    // Slot 3 starts at 7:30a, and 60 more would run to slot 63. The day's last slot is 28, from
    // 8:00p, so the line ends at 8:29p.
    QTest::newRow("past the last slot") << 3 << qint64(60) << "07:30a-08:29p  Theirs";
    // 2147483647 is the most a signed 32-bit number holds. Adding the slot to it in that size
    // would overflow, so the span has to be limited first or summed in a wider type.
    QTest::newRow("the largest whole number") << 3 << qint64(2147483647) << "07:30a-08:29p  Theirs";
    QTest::newRow("negative") << 3 << qint64(-5) << "07:30a-07:59a  Theirs";
    // Slot 40 lies 20 hours after 6:00a, at 2:00a. It is already past slot 28, so nothing is added
    // and one slot remains.
    QTest::newRow("in a slot past the grid") << 40 << qint64(2) << "02:00a-02:29a  Theirs";
}

// Only another tool stores such a span; the day view draws it to the day's
// last slot, and the week view ends it there too.
void WeekAtaGlanceTest::spansStoredPastTheDayEndAtItsLastSlot()
{
    QFETCH(int, slot);
    QFETCH(qint64, span);
    QFETCH(QString, line);
    Fixture f;
    // Turns off CHECK rules for this connection, so that values they would refuse can be stored.
    // It must come before the insert.
    f.file.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    // The time goes into the statement as text. Seventeen significant digits bring a double back
    // unchanged, so the stored start is exactly that of the slot.
    f.file.execute(QStringLiteral("INSERT INTO Appointments (Date, Time, FormLocation, additionaltimeperiods, Text) "
                                  "VALUES (%1, %2, %3, %4, 'Theirs')")
                       .arg(Thursday.wholeDay())
                       .arg(store::slotStart(Thursday, slot).ole(), 0, 'g', 17)
                       .arg(slot)
                       .arg(span));
    frmWeekAtaGlance* week = f.open(Thursday);
    QVERIFY(week);
    QCOMPARE(test::listLines(week->List1[3]), QStringList{line});
}

void WeekAtaGlanceTest::toDoLinesAndSwitchingIsKept()
{
    Fixture f;
    // Row 3 goes in before row 1, and the list must put them by row. The appointment is there to
    // be absent from the to-do list.
    f.addToDo(Thursday, 3, QStringLiteral("Call Ann"), true);
    f.addToDo(Thursday, 1, QStringLiteral("Buy stamps"), false);
    f.addAppointment(Thursday, 8, 0, QStringLiteral("Dentist"));
    frmWeekAtaGlance* week = f.open(Thursday);
    QVERIFY(week);
    click(week->cmdSwitch);
    QVERIFY(!vars().WeekShowsAppointments);
    QCOMPARE(week->lblApptOrToDo->text(), QStringLiteral("To Do List"));
    QCOMPARE(week->cmdSwitch->text(), QStringLiteral("&Switch to Appointments"));
    QCOMPARE(test::listLines(week->List1[3]), QStringList({"Not Completed> Buy stamps", "Completed       > Call Ann"}));
    QCOMPARE(week->lblTotalNumber->text(), QStringLiteral("2"));
    click(week->cmdNeverMind);

    // The next opening, from anywhere, keeps to-do items.
    week = f.open(Monday.addDays(-3));
    QVERIFY(week);
    QCOMPARE(week->lblApptOrToDo->text(), QStringLiteral("To Do List"));
    // The view now shows 5 to 11 March. Its Thursday is the 8th, so the dentist on the 15th is not
    // in the list and switching back leaves it empty.
    click(week->cmdSwitch);
    QCOMPARE(test::listLines(week->List1[3]), QStringList());
    QCOMPARE(week->lblApptOrToDo->text(), QStringLiteral("Appointments"));
}

void WeekAtaGlanceTest::stepsSevenDaysInPlace()
{
    Fixture f;
    // 1 January 2001 is a Monday, so the entry belongs to block 0 of the week opened from
    // Wednesday the 3rd. One step back leads into December and must drop it from the total.
    f.addAppointment(Date::fromYmd(2001, 1, 1), 0, 0, QStringLiteral("New year"));
    frmWeekAtaGlance* week = f.open(Date::fromYmd(2001, 1, 3));
    QVERIFY(week);
    click(week->cmdPrevious);
    QCOMPARE(vars().WeekViewDate, Date::fromYmd(2000, 12, 25));
    QCOMPARE(listDates(*week), QStringList({"Dec 25", "Dec 26", "Dec 27", "Dec 28", "Dec 29", "Dec 30", "Dec 31"}));
    QCOMPARE(week->lblHoliday[0]->text(), QStringLiteral("Christmas (legal holiday)"));
    QCOMPARE(week->lblTotalNumber->text(), QStringLiteral("0"));
    // From 25 December one step gives 1 January and the second 8 January. The later step back
    // shows that the entry is read in again.
    click(week->cmdNext);
    click(week->cmdNext);
    QCOMPARE(vars().WeekViewDate, Date::fromYmd(2001, 1, 8));
    QCOMPARE(week->windowTitle(), QStringLiteral("Week of Monday January 8, 2001 through Sunday January 14, 2001"));
    click(week->cmdPrevious);
    QCOMPARE(test::listLines(week->List1[0]), QStringList({"06:00a-06:29a  New year"}));
    QCOMPARE(shownWeek(), week);
}

void WeekAtaGlanceTest::enterOnAStepButtonSteps_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Date>("monday");
    QTest::newRow("previous week") << "cmdPrevious" << Date::fromYmd(2000, 12, 25);
    QTest::newRow("next week") << "cmdNext" << Date::fromYmd(2001, 1, 8);
}

void WeekAtaGlanceTest::enterOnAStepButtonSteps()
{
    QFETCH(QString, button);
    QFETCH(Date, monday);
    Fixture f;
    frmWeekAtaGlance* week = f.open(Date::fromYmd(2001, 1, 3));
    QVERIFY(week);
    auto* step = week->findChild<QToolButton*>(button);
    // Space is the usual key for a focused button in Qt, so Return needs care of its own. In a
    // dialog Return can also press the default button, so the test checks that the window stays
    // open.
    step->setFocus(Qt::TabFocusReason);
    QTest::keyClick(step, Qt::Key_Return);
    QCOMPARE(vars().WeekViewDate, monday);
    QCOMPARE(week->lblListDate[0]->text(), Format(monday, u"mmm d"));
    QVERIFY(week->isVisible());
}

void WeekAtaGlanceTest::goToSetsThePendingJump_data()
{
    QTest::addColumn<bool>("appointments");
    QTest::addColumn<int>("line");  // highlighted line of Thursday's list, -1 none
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<int>("row");
    QTest::newRow("button, appointment highlighted") << true << 1 << "button" << true << 8;
    QTest::newRow("double click on an appointment") << true << 0 << "double click" << true << 6;
    QTest::newRow("Enter on a to-do item") << false << 0 << "enter" << true << 2;
    QTest::newRow("button, nothing highlighted") << true << -1 << "button" << false << 0;
    QTest::newRow("Enter on the button, appointment highlighted") << true << 1 << "enter on button" << true << 8;
    // A list that gets the focus has a current line without any highlight. Such a line counts as
    // not chosen, so only the day is asked for: nothing pending, row 0.
    QTest::newRow("Enter, current line never chosen") << true << -1 << "enter" << false << 0;
}

void WeekAtaGlanceTest::goToSetsThePendingJump()
{
    QFETCH(bool, appointments);
    QFETCH(int, line);
    QFETCH(QString, how);
    QFETCH(bool, pending);
    QFETCH(int, row);
    Fixture f;
    f.addAppointment(Thursday, 6, 0, QStringLiteral("Breakfast"));
    f.addAppointment(Thursday, 8, 1, QStringLiteral("Dentist"));
    f.addToDo(Thursday, 2, QStringLiteral("Call Ann"), false);
    vars().WeekShowsAppointments = appointments;
    // A search jump left over from before. Going to a day must cancel it, so that two jumps do not
    // wait at once.
    vars().SearchJumpPending = true;
    QPointer<frmWeekAtaGlance> week = f.open(Thursday);
    QVERIFY(week);
    QSignalSpy goTo(week.data(), &frmWeekAtaGlance::goToDayRequested);
    QListWidget* list = week->List1[3];
    if (line >= 0)
        list->setCurrentRow(line);
    else
        list->setFocus();  // a current line, but none highlighted
    if (how == QLatin1String("button")) {
        click(week->cmdGoTo[3]);
    } else if (how == QLatin1String("enter on button")) {
        week->cmdGoTo[3]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(week->cmdGoTo[3], Qt::Key_Return);
    } else if (how == QLatin1String("enter")) {
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        // The items are drawn on the viewport, and visualItemRect gives its coordinates, so the
        // click goes there. Only data rows with a line of 0 or more may come here, as item(-1) is
        // null.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
    }
    QCOMPARE(int(goTo.size()), 1);
    QCOMPARE(goTo.front().front().value<Date>(), Thursday);
    QCOMPARE(vars().WeekGoToPending, pending);
    QCOMPARE(int(vars().WeekGoToRow), row);
    QVERIFY(!vars().SearchJumpPending);
    QVERIFY(!week->isVisible());
}

void WeekAtaGlanceTest::printPresetsTheWeek()
{
    Fixture f;
    // A Wednesday whose week crosses the year: 27 December 1999 to 2 January 2000. The third
    // argument tells which list is shown, true for appointments, so the switch between the two
    // prints turns it to false.
    frmWeekAtaGlance* week = f.open(Date::fromYmd(1999, 12, 29));
    QVERIFY(week);
    QSignalSpy print(week, &frmWeekAtaGlance::printRequested);
    click(week->cmdPrint);
    click(week->cmdSwitch);
    click(week->cmdPrint);
    QCOMPARE(int(print.size()), 2);
    for (const QList<QVariant>& preset : print) {
        QCOMPARE(preset[0].value<Date>(), Date::fromYmd(1999, 12, 27));
        QCOMPARE(preset[1].value<Date>(), Date::fromYmd(2000, 1, 2));
    }
    QCOMPARE(print[0][2].toBool(), true);
    QCOMPARE(print[1][2].toBool(), false);
    QVERIFY(week->isVisible());
}

void WeekAtaGlanceTest::neverMindAndEscapeClose()
{
    Fixture f;
    frmWeekAtaGlance* week = f.open(Thursday);
    QVERIFY(week);
    QCOMPARE(week->cmdNeverMind->text(), QStringLiteral("&Never Mind"));
    QTest::keyClick(week->List1[0], Qt::Key_Escape);
    QVERIFY(!week->isVisible());
    frmWeekAtaGlance* again = f.open(Thursday);
    QVERIFY(again);
    click(again->cmdNeverMind);
    QVERIFY(!shownWeek());
}

void WeekAtaGlanceTest::focusStartsOnTheOpenedDayAndTabsInReadingOrder()
{
    Fixture f;
    // Alt+N at the end closes the window, and deletes it.
    QPointer<frmWeekAtaGlance> week = f.open(Thursday);
    QVERIFY(week);
    QVERIFY(QTest::qWaitForWindowActive(week));
    QCOMPARE(QApplication::focusWidget(), week->List1[3]);
    // Tab starts at the opened day's list, finishes the week, visits the commands and begins again
    // with Monday. That is 1 + 6 + 5 stops and then 14 more, which passes the starting point
    // again.
    QList<QWidget*> order{week->List1[3]};
    for (int day = 4; day < frmWeekAtaGlance::Days; ++day)
        order << week->cmdGoTo[day] << week->List1[day];
    order << week->cmdSwitch << week->cmdPrint << week->cmdNeverMind << week->cmdPrevious << week->cmdNext;
    for (int day = 0; day < frmWeekAtaGlance::Days; ++day)
        order << week->cmdGoTo[day] << week->List1[day];
    QVERIFY(test::tabsThrough(order));
    // Every command answers its access key (a button so pressed clicks a moment later).
    QTest::keyClick(week, Qt::Key_X, Qt::AltModifier);
    QTRY_COMPARE(vars().WeekViewDate, Monday.addDays(7));
    QTest::keyClick(week, Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(vars().WeekViewDate, Monday);
    QTest::keyClick(week, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!vars().WeekShowsAppointments);
    QSignalSpy print(week, &frmWeekAtaGlance::printRequested);
    QTest::keyClick(week, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(int(print.size()), 1);
    QTest::keyClick(week, Qt::Key_N, Qt::AltModifier);
    // The view may be hidden or already deleted here. The null test comes first, so a deleted one
    // is not touched.
    QTRY_VERIFY(!week || !week->isVisible());
}

// The day view's week button opens the week; a highlighted entry's go-to
// shows its day and opens it in its editor there.
void WeekAtaGlanceTest::goToFromTheMainWindowOpensTheEntry()
{
    Fixture f;
    const Date saturday = Monday.addDays(5);
    f.addAppointment(saturday, 4, 2, QStringLiteral("Market"));
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(main);
    dayview::frmDisplayDay* day = main->dayView();
    QMetaObject::invokeMethod(day->Timer2, "timeout");
    click(day->cmdWeekAtaGlance);
    frmWeekAtaGlance* week = shownWeek();
    QVERIFY(week);
    QCOMPARE(vars().WeekViewDate, Monday);
    week->List1[5]->setCurrentRow(0);
    QString openedOn;
    // Queued before the go-to, as the editor is modal and this handler is what closes it. It notes
    // the editor's date first: Monday 12 March and five days are 03/17/01.
    f.services.modal.handlers.push_back([&](QWidget& editor) {
        openedOn = editor.findChild<QLabel*>(QStringLiteral("lblDate"))->text();
        click(editor.findChild<QPushButton*>(QStringLiteral("cmdAbandon")));
    });
    click(week->cmdGoTo[5]);
    QCOMPARE(day->shownDate(), saturday);
    QCOMPARE(vars().DisplayDate, saturday);
    // The go-to changes the day at once, but the entry waits in the program variables until Timer2
    // fires. Sending its signal by hand spares the wait.
    QMetaObject::invokeMethod(day->Timer2, "timeout");
    QCOMPARE(f.services.modal.shown, QStringList({"frmEditAppt"}));
    QCOMPARE(openedOn, QStringLiteral("03/17/01"));
    // The jump is used up, so a later firing must not open the editor again.
    QVERIFY(!vars().WeekGoToPending);
    QVERIFY(!shownWeek());
    main->closeWithoutAsking();
}

// A closed week view is kept: the next opening shows its week in the same
// window, which prints and goes to a day and its entry as a new one did.
void WeekAtaGlanceTest::reopenedWeekIsTheKeptWindow()
{
    Fixture f;
    const Date nextSaturday = Monday.addDays(12);
    f.addAppointment(nextSaturday, 4, 2, QStringLiteral("Market"));
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(main);
    dayview::frmDisplayDay* day = main->dayView();
    QMetaObject::invokeMethod(day->Timer2, "timeout");
    main->openWeekView(Thursday);
    QPointer<frmWeekAtaGlance> first = shownWeek();
    QVERIFY(first);
    click(first->cmdNeverMind);
    QVERIFY(!shownWeek());
    main->openWeekView(nextSaturday);
    frmWeekAtaGlance* week = shownWeek();
    QCOMPARE(week, first.data());
    // 24 March lies in the week after the one first shown. The kept window must take the new
    // Monday, the new count and the focus on Saturday instead of Thursday.
    QCOMPARE(vars().WeekViewDate, Monday.addDays(7));
    QCOMPARE(week->lblNumber[5]->text(), QStringLiteral("1"));
    QVERIFY(QTest::qWaitForWindowActive(week));
    QCOMPARE(QApplication::focusWidget(), week->List1[5]);
    click(week->cmdPrint);
    QCOMPARE(main->findChildren<printing::frmPrintRange*>().size(), 1);
    main->findChild<printing::frmPrintRange*>()->close();
    week->List1[5]->setCurrentRow(0);
    f.services.modal.handlers.push_back(
        [](QWidget& editor) { click(editor.findChild<QPushButton*>(QStringLiteral("cmdAbandon"))); });
    click(week->cmdGoTo[5]);
    QCOMPARE(day->shownDate(), nextSaturday);
    QMetaObject::invokeMethod(day->Timer2, "timeout");
    QCOMPARE(f.services.modal.shown, QStringList({"frmEditAppt"}));
    QVERIFY(!shownWeek());
    main->closeWithoutAsking();
}

void WeekAtaGlanceTest::switchingTheCalendarClosesTheWeek()
{
    Fixture f;
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(main);
    main->openWeekView(Thursday);
    QPointer<frmWeekAtaGlance> week = shownWeek();
    QVERIFY(week);
    main->closeWithoutAsking();
    // Objects given to deleteLater go only when their delete event is delivered, and no event loop
    // runs here. This delivers those events now, so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!week);
}

// The month view's right click and "w" announce the week of a day.
void WeekAtaGlanceTest::monthViewAsksForTheWeek()
{
    Fixture f;
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(main);
    QVERIFY(calendar::CalendarJumps::instance().weekViewConnected());
    // The test sends the signal in the month view's place. 25 March 2001 is a Sunday, so its week
    // begins on Monday the 19th.
    emit calendar::CalendarJumps::instance().weekChosen(Date::fromYmd(2001, 3, 25));
    frmWeekAtaGlance* week = shownWeek();
    QVERIFY(week);
    QCOMPARE(vars().WeekViewDate, Date::fromYmd(2001, 3, 19));
    QCOMPARE(week->parentWidget(), main);
    main->closeWithoutAsking();
}

void WeekAtaGlanceTest::printPresetsTheRangePrint()
{
    Fixture f;
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(main);
    main->openWeekView(Date::fromYmd(1999, 12, 29));
    frmWeekAtaGlance* week = shownWeek();
    QVERIFY(week);
    // Switching to to-do items first makes the check boxes differ from each other, so a mixed-up
    // or ignored third argument of the print request shows.
    click(week->cmdSwitch);
    click(week->cmdPrint);
    auto* range = main->findChild<printing::frmPrintRange*>();
    QVERIFY(range && range->isVisible());
    QCOMPARE(range->dtpStartDate->date(), QDate(1999, 12, 27));
    QCOMPARE(range->dtpEndDate->date(), QDate(2000, 1, 2));
    QVERIFY(!range->chkAppointments->isChecked());
    QVERIFY(range->chkToDo->isChecked());
    QVERIFY(week->isVisible());
    main->closeWithoutAsking();
}

QTEST_MAIN(WeekAtaGlanceTest)
#include "tst_weekataglance.moc"
