// The copy picker: its calendars, picks that outlive a month change, copying
// appointments and to-do items onto picked dates, and the nine rule buttons.
#include "editing/frmMontha.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/ProgramVariables.h"
#include "shared/WidgetLook.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"
#include "support/TestDatabase.h"
#include "support/TestServices.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QDateEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace qd;
using test::click;
using test::moveOver;
using editing::CopyStrip;
using editing::frmMontha;
using platform::Answer;

// QTest keeps table values in QVariant, so addColumn and QFETCH need these types registered. The
// macro must stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(qd::Date)
Q_DECLARE_METATYPE(qd::platform::Answer)

namespace {

// A Thursday. Its day is the one calendarFill expects in green when it is on screen and not
// picked.
const Date Source = Date::fromYmd(2001, 3, 15);

// Gives each test its own database file, fake services and starting state. The constructor writes
// to vars(), so a test that wants another month or its own picks must set them after building the
// fixture.
struct Fixture : test::DayFixture {
    Fixture(bool appointment = false) : DayFixture(Source, Source.addHours(9))
    {
        // This flag decides which heading the picker shows and whether copies land in the
        // appointment table or the to-do table.
        vars().CopyingAppointment = appointment;
        // The left calendar therefore opens on March 2001 and the right one on April, which is
        // what pickDates and the literal cell numbers below rely on.
        vars().MonthViewMonth = Date::fromYmd(2001, 3, 1);
    }
    // Opens the picker; `handler` works the window that is shown.
    void open(std::function<void(frmMontha&)> handler, const CopyStrip& strip = appointmentStrip())
    {
        // The handler has to be queued before the picker opens, because the call below does not
        // return until the showing has been handled. A failed QCOMPARE inside a handler returns
        // only from that lambda; the test function then carries on after open().
        services.modal.handlers.push_back([handler](QWidget& window) { handler(*qobject_cast<frmMontha*>(&window)); });
        editing::openCopyPicker(file.db(), strip);
    }
    // The source item for most tests. In appointmentOverwrite the trailing 1 and 2 come back as
    // FormLocation and additionaltimeperiods of the copies.
    static CopyStrip appointmentStrip()
    {
        return {Date::fromYmd(2001, 3, 15), QStringLiteral("6:30a"), QStringLiteral("7:29a"),
                QStringLiteral("Dentist"), QStringLiteral("Bring the card"), 1, 2};
    }
    // Runs a new query on each call, so it reports what is stored at that moment and not what a
    // picker held in memory.
    std::vector<store::Appointment> appointments(Date day)
    {
        return store::Recordset<store::Appointment>(file.db(), store::queries::appointmentsOnDay(day)).rows();
    }
    // The default range is wide enough for every date these tests copy to, from December 2000 to
    // November 2005. An empty result therefore means that nothing was copied at all.
    std::vector<store::ToDoItem> toDos(Date from = Date::fromYmd(1990, 1, 1), Date through = Date::fromYmd(2010, 1, 1))
    {
        return store::Recordset<store::ToDoItem>(file.db(), store::queries::toDosFromThrough(from, through)).rows();
    }
    // Each message as "title | text | buttons".
    QStringList messages() const
    {
        // Indexed by the numeric value of the buttons enum, so the order here must match the
        // enum's order.
        static const char* names[] = {"OK", "OKCancel", "YesNo", "YesNoCancel"};
        QStringList shown;
        // The icon part is added only when there is an icon. An expected string without it
        // therefore also asserts that the message had none.
        for (const auto& m : services.dialogs.messages)
            shown << m.title + QStringLiteral(" | ") + m.text + QStringLiteral(" | ")
                         + QLatin1String(names[int(m.buttons)])
                         + (m.icon == platform::Icon::None ? QString() : QStringLiteral(" | icon"));
        return shown;
    }
};

// The cell that shows `day` in a calendar whose month is `day`'s month.
int cellOf(Date day)
{
    // Cells count from 0 and the first row starts on Sunday. 1 March 2001 is a Thursday, weekday
    // 5, so it sits in cell 5 - 1 = 4, and 20 March in 4 + 19 = 23.
    return int(Date::fromYmd(day.year(), day.month(), 1).weekdaySundayFirst()) - 1 + int(day.day()) - 1;
}

// A picked day is marked by colour and underline together; either one alone does not count.
bool isYellow(const QWidget* cell) { return textColour(cell) == colours::vbYellow && cell->font().underline(); }

// Clicks cells of the left calendar only, so that calendar must be showing March 2001. Dates are
// picked in the order given, which is how a test decides which date comes first.
void pickDates(frmMontha& picker, std::initializer_list<int> marchDays)
{
    for (int day : marchDays)
        click(picker.lblDay[std::size_t(cellOf(Date::fromYmd(2001, 3, unsigned(day))))]);
}

// Turns a stored date into the QDate type used by the test tables, since QCOMPARE needs the same
// type on both sides.
QDate qdate(Date d) { return QDate(d.year(), int(d.month()), int(d.day())); }

}  // namespace

// QTest runs the private slots in the order declared. A slot ending in _data fills a table, and
// the test of the same name then runs once per row, each time with a new Fixture.
class CopyPickerTest : public QObject {
    Q_OBJECT
private slots:
    void calendarFill_data();
    void calendarFill();
    void pickingAndClearing();
    void picksSurviveMonthChange_data();
    void picksSurviveMonthChange();
    void enterPressesTheFocusedButton();
    void defaultRange_data();
    void defaultRange();
    void copyByRule_data();
    void copyByRule();
    void appointmentOverwrite_data();
    void appointmentOverwrite();
    void toDoLowestFreeRowAndFullDay();
    void nothingCopiedStillCompletes_data();
    void nothingCopiedStillCompletes();
    void refusedWriteStopsTheCopy();
    void programCopiesIntoTheOpenCalendar();
};

void CopyPickerTest::calendarFill_data()
{
    QTest::addColumn<Date>("month");
    QTest::addColumn<Date>("pick");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("leftMonth");
    QTest::addColumn<QString>("rightMonth");
    QTest::addColumn<int>("leftFirstCell");
    QTest::addColumn<int>("leftDays");
    QTest::addColumn<int>("rightFirstCell");
    QTest::addColumn<int>("rightDays");
    QTest::addColumn<QString>("greenCell");   // objectName of today's cell, or empty
    QTest::addColumn<QString>("yellowCell");  // objectName of the picked cell

    // 1 March is a Thursday, so 15 March falls in cell 4 + 14 = 18. April starts on a Sunday, so
    // the 30th is in cell 29 of the right calendar.
    QTest::newRow("March 2001, today and a pick") << Date::fromYmd(2001, 3, 1) << Date::fromYmd(2001, 4, 30)
                                                  << "2001   Quillday" << "March" << "April" << 4 << 31 << 0 << 30
                                                  << "lblDay_18" << "lblDay2_29";
    // The caption names two years only when the right calendar falls in the next one. December
    // 2001 starts on a Saturday, cell 6, so the 31st reaches cell 36, the highest cell used in
    // this table.
    QTest::newRow("December gives both years") << Date::fromYmd(2001, 12, 1) << Date::fromYmd(2001, 12, 31)
                                               << "2001 - 2002   Quillday" << "December" << "January" << 6 << 31
                                               << 2 << 31 << "" << "lblDay_36";
    // With the first day in cell 0 no blank cells lead the month, and the 29th lands in cell 28.
    QTest::newRow("month starting on a Sunday, leap February")
        << Date::fromYmd(2004, 2, 1) << Date::fromYmd(2004, 2, 29) << "2004   Quillday" << "February" << "March" << 0
        << 29 << 1 << 31 << "" << "lblDay_28";
    // The picked day is also today, in the right calendar this time. Yellow must win over green,
    // so the row expects no green cell.
    QTest::newRow("today picked shows yellow") << Date::fromYmd(2001, 2, 1) << Source << "2001   Quillday"
                                               << "February" << "March" << 4 << 28 << 4 << 31 << ""
                                               << "lblDay2_18";
}

void CopyPickerTest::calendarFill()
{
    QFETCH(Date, month);
    QFETCH(Date, pick);
    QFETCH(QString, caption);
    QFETCH(QString, leftMonth);
    QFETCH(QString, rightMonth);
    QFETCH(int, leftFirstCell);
    QFETCH(int, leftDays);
    QFETCH(int, rightFirstCell);
    QFETCH(int, rightDays);
    QFETCH(QString, greenCell);
    QFETCH(QString, yellowCell);

    Fixture f;
    // Set after the fixture is built, because its constructor puts MonthViewMonth back to March
    // 2001.
    vars().MonthViewMonth = month;
    // A pick outside both months must leave no mark. The second entry is the visible one, so the
    // form has to look past the first pick to find it.
    vars().CopyTargetDates[0] = Date::fromYmd(1999, 1, 1);
    vars().CopyTargetDates[1] = pick;
    vars().CopyTargetCount = 2;
    f.open([&](frmMontha& picker) {
        QCOMPARE(picker.windowTitle(), caption);
        QCOMPARE(picker.lblMonth->text(), leftMonth);
        QCOMPARE(picker.lblMonth2->text(), rightMonth);
        // Generic so that one check serves both calendars. It walks every cell, including those
        // before and after the month.
        const auto checkCalendar = [&](const auto& cells, int first, int days) {
            for (int i = 0; i < frmMontha::DayCells; ++i) {
                const QLabel* cell = cells[std::size_t(i)];
                // With first 4 and 31 days, cells 4 to 34 are filled and cell 34 reads 34 - 4 + 1
                // = 31.
                const bool filled = i >= first && i < first + days;
                // isVisibleTo asks whether the cell itself was hidden within the picker, whatever
                // the state of the window around it.
                QCOMPARE(cell->isVisibleTo(&picker), filled);
                if (filled)
                    QCOMPARE(cell->text(), QString::number(i - first + 1));
                // Yellow is tested before green, matching the precedence expected of the form.
                // Cells outside the month must have the plain colour too, so no mark may linger on
                // a hidden cell.
                const QColor expected = cell->objectName() == yellowCell  ? colours::vbYellow
                                        : cell->objectName() == greenCell ? colours::vbGreen
                                                                          : QColor(192, 192, 255);
                QCOMPARE(textColour(cell), expected);
                QCOMPARE(cell->font().underline(), cell->objectName() == yellowCell);
            }
        };
        checkCalendar(picker.lblDay, leftFirstCell, leftDays);
        checkCalendar(picker.lblDay2, rightFirstCell, rightDays);
    });
}

void CopyPickerTest::pickingAndClearing()
{
    Fixture f;
    // 254 picks elsewhere leave room for exactly one more.
    for (int i = 0; i < 254; ++i)
        vars().CopyTargetDates[std::size_t(i)] = Date::fromYmd(1990, 1, 1).addDays(i);
    vars().CopyTargetCount = 254;
    f.open([&](frmMontha& picker) {
        // The check below reads the same cell as index 4, so it also confirms the arithmetic in
        // cellOf.
        ClickableLabel* first = picker.lblDay[std::size_t(cellOf(Date::fromYmd(2001, 3, 1)))];
        moveOver(first);
        QCOMPARE(picker.lblDay[4]->palette().color(QPalette::Window), colours::vbMagenta);
        // Only one cell may be lit at a time; every other cell in both calendars must have the
        // normal background.
        for (const auto* cells : {&picker.lblDay, &picker.lblDay2})
            for (const QLabel* cell : *cells)
                if (cell != first)
                    QCOMPARE(cell->palette().color(QPalette::Window), colours::vbBlue);
        // Moving onto the form itself, outside any cell, must also put the highlight out.
        moveOver(&picker);
        QCOMPARE(first->palette().color(QPalette::Window), colours::vbBlue);

        ClickableLabel* cell = picker.lblDay[std::size_t(cellOf(Date::fromYmd(2001, 3, 20)))];
        click(cell);
        QVERIFY(isYellow(cell));
        // The count is cast so that both sides of QCOMPARE are int. The new pick goes in at the
        // old count, index 254, which is the last place under the limit of 255.
        QCOMPARE(int(vars().CopyTargetCount), 255);
        QCOMPARE(vars().CopyTargetDates[254], Date::fromYmd(2001, 3, 20));
        QVERIFY(picker.imgCheck->isVisible());
        // The check mark is laid over the clicked cell and stays until Timer2 fires.
        QCOMPARE(picker.imgCheck->pos(), cell->pos());
        QVERIFY(picker.Timer2->isActive());
        // Emits the timer's signal directly, so the test need not wait for the interval to pass.
        QMetaObject::invokeMethod(picker.Timer2, "timeout");
        QVERIFY(!picker.imgCheck->isVisible());

        click(cell);  // already picked: nothing, not even the limit message
        QVERIFY(f.services.dialogs.messages.empty());
        // April 2001 starts in cell 0, so this is 4 April: a visible day not yet picked, which
        // makes it the 256th pick.
        ClickableLabel* refused = picker.lblDay2[3];
        click(refused);
        QCOMPARE(f.messages(), QStringList{"Too many selections | Limit reached | OK"});
        QVERIFY(!isYellow(refused));
        // The refused click must change neither the cell nor the count.
        QCOMPARE(int(vars().CopyTargetCount), 255);

        click(picker.cmdClear);
        QCOMPARE(int(vars().CopyTargetCount), 0);
        for (const auto* cells : {&picker.lblDay, &picker.lblDay2})
            for (const QLabel* each : *cells) {
                QCOMPARE(textColour(each), QColor(192, 192, 255));  // no yellow, and no green for today
                QVERIFY(!each->font().underline());
            }

        // Copying with no picks gives a message and leaves the window open, so the user can still
        // choose dates.
        click(picker.cmdCopy);
        QCOMPARE(f.messages().last(), QStringLiteral("No date(s) selected | Click on 1 or more dates | OK"));
        QVERIFY(picker.isVisible());
        // Escape closes the picker without copying; the to-do check after the call confirms that
        // nothing was stored.
        QTest::keyClick(&picker, Qt::Key_Escape);
        QVERIFY(!picker.isVisible());
    });
    QVERIFY(f.toDos().empty());
}

void CopyPickerTest::picksSurviveMonthChange_data()
{
    QTest::addColumn<bool>("appointment");
    QTest::addColumn<QString>("heading");
    QTest::newRow("appointment") << true << "Copy this Appointment:";
    QTest::newRow("to-do item") << false << "Copy this To Do list item:";
}

void CopyPickerTest::picksSurviveMonthChange()
{
    QFETCH(bool, appointment);
    QFETCH(QString, heading);
    Fixture f(appointment);
    // Run on two showings, to prove that the copied item's details are carried over when the month
    // changes. Only the date's format differs between them, so it is passed in. The two time
    // labels must be hidden for a to-do item.
    const auto checkStrip = [&](frmMontha& picker, const QString& date) {
        QCOMPARE(picker.lblApptOrToDo->text(), heading);
        QCOMPARE(picker.lblDate->text(), date);
        QCOMPARE(picker.lblText->text(), QStringLiteral("Dentist"));
        QCOMPARE(picker.lblMemo->text(), QStringLiteral("Bring the card"));
        QCOMPARE(picker.lblApptTime->isVisible(), appointment);
        QCOMPARE(picker.lblApptEndTime->isVisible(), appointment);
        if (appointment)
            QCOMPARE(picker.lblApptTime->text() + picker.lblApptEndTime->text(), QStringLiteral("6:30a7:29a"));
    };
    // March: pick the 20th and step forward.
    f.services.modal.handlers.push_back([&](QWidget& window) {
        auto& picker = static_cast<frmMontha&>(window);
        checkStrip(picker, QStringLiteral("Mar  15,  2001"));
        pickDates(picker, {20});
        click(picker.cmdChangeMonth[1]);
        // The month button closes this window; the next handler receives the following showing.
        QVERIFY(!picker.isVisible());
    });
    // April and May: the March pick is off screen; pick 1 May and step back.
    f.services.modal.handlers.push_back([&](QWidget& window) {
        auto& picker = static_cast<frmMontha&>(window);
        QCOMPARE(vars().MonthViewMonth, Date::fromYmd(2001, 4, 1));
        QCOMPARE(picker.lblMonth->text(), QStringLiteral("April"));
        checkStrip(picker, QStringLiteral("3/15/2001"));
        // Timer1 fills in the date range. The start is the day after the copied item's date, 16
        // March, even though the calendars now show April and May.
        QMetaObject::invokeMethod(picker.Timer1, "timeout");
        QCOMPARE(picker.dtpStartDate->date(), QDate(2001, 3, 16));
        // May 2001 starts on a Tuesday, so cell 2 of the right calendar is 1 May.
        click(picker.lblDay2[2]);
        click(picker.cmdChangeMonth[0]);
    });
    // March and April again: both picks are marked.
    f.services.modal.handlers.push_back([&](QWidget& window) {
        auto& picker = static_cast<frmMontha&>(window);
        QCOMPARE(picker.lblMonth->text(), QStringLiteral("March"));
        QVERIFY(isYellow(picker.lblDay[std::size_t(cellOf(Date::fromYmd(2001, 3, 20)))]));
        // Both picks are kept in vars(), in the order they were made, though no single showing had
        // both months on screen.
        QCOMPARE(int(vars().CopyTargetCount), 2);
        QCOMPARE(vars().CopyTargetDates[1], Date::fromYmd(2001, 5, 1));
        click(picker.cmdCancel);
    });
    editing::openCopyPicker(f.file.db(), Fixture::appointmentStrip());
    // The call waited for all three showings.
    QCOMPARE(f.services.modal.shown, QStringList({"frmMontha", "frmMontha", "frmMontha"}));
    QVERIFY(f.services.modal.handlers.empty());
    // Both tables are checked, since the test runs for either kind of item and Cancel must copy
    // neither.
    QVERIFY(f.toDos().empty());
    QVERIFY(f.appointments(Date::fromYmd(2001, 3, 20)).empty());
}

void CopyPickerTest::enterPressesTheFocusedButton()
{
    Fixture f(true);
    // Sends Return to the button that holds the focus. The three buttons tried have different
    // effects, so each result shows that the right one was pressed.
    const auto pressEnterOn = [](QWidget* button) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
    };
    f.services.modal.handlers.push_back([&](QWidget& window) {
        auto& picker = static_cast<frmMontha&>(window);
        pickDates(picker, {20});
        pressEnterOn(picker.cmdClear);
        // The count was 1 before, so this shows that Clear ran; the window is still open for the
        // next key.
        QCOMPARE(int(vars().CopyTargetCount), 0);
        pressEnterOn(picker.cmdChangeMonth[1]);
        QVERIFY(!picker.isVisible());
    });
    f.services.modal.handlers.push_back([&](QWidget& window) {
        auto& picker = static_cast<frmMontha&>(window);
        QCOMPARE(picker.lblMonth->text(), QStringLiteral("April"));
        // Cancel must end the run here: the list checked below has exactly two showings, with no
        // third.
        pressEnterOn(picker.cmdCancel);
        QVERIFY(!picker.isVisible());
    });
    editing::openCopyPicker(f.file.db(), Fixture::appointmentStrip());
    QCOMPARE(f.services.modal.shown, QStringList({"frmMontha", "frmMontha"}));
    QVERIFY(f.services.modal.handlers.empty());
}

void CopyPickerTest::defaultRange_data()
{
    QTest::addColumn<Date>("stripDate");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QDate>("end");
    // The start is the strip's date plus one day, and the end is one month after that start: 15
    // March gives 16 March to 16 April.
    QTest::newRow("mid-month") << Date::fromYmd(2001, 3, 15) << "Fri,  Mar. 16, 2001" << QDate(2001, 4, 16);
    // 30 January gives a start of 31 January. February 2001 has no 31st, so the end is held at the
    // 28th.
    QTest::newRow("a month on from the 31st") << Date::fromYmd(2001, 1, 30) << "Wed,  Jan. 31, 2001"
                                              << QDate(2001, 2, 28);
    QTest::newRow("across the year end") << Date::fromYmd(2001, 12, 31) << "Tue,  Jan. 01, 2002" << QDate(2002, 2, 1);
}

void CopyPickerTest::defaultRange()
{
    QFETCH(Date, stripDate);
    QFETCH(QString, startText);
    QFETCH(QDate, end);
    Fixture f;
    CopyStrip strip = Fixture::appointmentStrip();
    strip.date = stripDate;
    f.open(
        [&](frmMontha& picker) {
            auto* timer = picker.findChild<QTimer*>(QStringLiteral("Timer1"));
            // The range is filled by a one-shot timer. The test checks how the timer is set up and
            // then emits its signal itself instead of waiting 25 ms.
            QVERIFY(timer->isSingleShot());
            QCOMPARE(timer->interval(), 25);
            QMetaObject::invokeMethod(timer, "timeout");
            QCOMPARE(picker.dtpStartDate->text(), startText);
            QCOMPARE(picker.dtpEndDate->date(), end);
        },
        strip);
}

// Rule 0 is every day, 1 to 7 are Monday to Sunday, and 8 is Monday to Friday. The index is also
// the position of the button in cmdCopyEvery.
void CopyPickerTest::copyByRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<Answer>("answer");  // to the limit question
    QTest::addColumn<QList<QDate>>("copied");  // all dates, or first and last with `count`
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("messages");

    const QString completed = QStringLiteral("Quillday | Copy completed | OK");
    const QString noDates = QStringLiteral("No date(s) selected | Click on 1 or more dates | OK");
    // The question gives the new end date as month/day/year with leading zeros, unlike the
    // 3/20/2001 style in the other messages.
    const auto limit = [](const char* date) {
        return QStringLiteral("Copy limit reached | End date is re-set to:\n%1\nProceed with copy? | YesNoCancel")
            .arg(QLatin1String(date));
    };
    using L = QList<QDate>;
    QTest::newRow("every day across a month end")
        << 0 << QDate(2001, 1, 30) << QDate(2001, 2, 2) << Answer::Yes
        << L{{2001, 1, 30}, {2001, 1, 31}, {2001, 2, 1}, {2001, 2, 2}} << 4 << QStringList{completed};
    QTest::newRow("Mondays") << 1 << QDate(2001, 1, 1) << QDate(2001, 1, 10) << Answer::Yes
                             << L{{2001, 1, 1}, {2001, 1, 8}} << 2 << QStringList{completed};
    QTest::newRow("Tuesdays across a year end") << 2 << QDate(2000, 12, 20) << QDate(2001, 1, 10) << Answer::Yes
                                                << L{{2000, 12, 26}, {2001, 1, 2}, {2001, 1, 9}} << 3
                                                << QStringList{completed};
    // 4 January 2001 is a Thursday and the 9th a Tuesday, so the range is valid but holds no
    // Wednesday. It ends in the same message as copying with no picks.
    QTest::newRow("no Wednesday in the range") << 3 << QDate(2001, 1, 4) << QDate(2001, 1, 9) << Answer::Yes << L{}
                                               << 0 << QStringList{noDates};
    QTest::newRow("Thursdays of a leap February") << 4 << QDate(2004, 2, 1) << QDate(2004, 2, 29) << Answer::Yes
                                                  << L{{2004, 2, 5}, {2004, 2, 12}, {2004, 2, 19}, {2004, 2, 26}} << 4
                                                  << QStringList{completed};
    // Both ends of the range are included, so a range of one day can still give a copy.
    QTest::newRow("a one-day range on a Friday") << 5 << QDate(2001, 3, 16) << QDate(2001, 3, 16) << Answer::Yes
                                                 << L{{2001, 3, 16}} << 1 << QStringList{completed};
    QTest::newRow("Saturdays at both ends") << 6 << QDate(2001, 3, 3) << QDate(2001, 3, 31) << Answer::Yes
                                            << L{{2001, 3, 3}, {2001, 3, 10}, {2001, 3, 17}, {2001, 3, 24},
                                                 {2001, 3, 31}}
                                            << 5 << QStringList{completed};
    QTest::newRow("Sundays across a year end") << 7 << QDate(2001, 12, 25) << QDate(2002, 1, 8) << Answer::Yes
                                               << L{{2001, 12, 30}, {2002, 1, 6}} << 2 << QStringList{completed};
    // 29 and 30 December 2001 are a weekend and are skipped. 1 January is copied like any other
    // Tuesday, since the rule looks only at the weekday.
    QTest::newRow("weekdays across a year end")
        << 8 << QDate(2001, 12, 28) << QDate(2002, 1, 2) << Answer::Yes
        << L{{2001, 12, 28}, {2001, 12, 31}, {2002, 1, 1}, {2002, 1, 2}} << 4 << QStringList{completed};
    QTest::newRow("weekdays over a weekend only") << 8 << QDate(2001, 3, 17) << QDate(2001, 3, 18) << Answer::Yes
                                                  << L{} << 0 << QStringList{noDates};
    QTest::newRow("start after end") << 0 << QDate(2001, 3, 10) << QDate(2001, 3, 9) << Answer::Yes << L{} << 0
                                     << QStringList{"No date range | End date cannot be earlier than start date | OK"};
    // 12 September is day 255 of 2001, so the limit is reached exactly on the end date. Nothing is
    // cut off and no question is asked.
    QTest::newRow("exactly 255 days, no question") << 0 << QDate(2001, 1, 1) << QDate(2001, 9, 12) << Answer::Yes
                                                   << L{{2001, 1, 1}, {2001, 9, 12}} << 255 << QStringList{completed};
    // 27 October is day 300 of the year. The range is cut at the 255th date, 12 September, and Yes
    // copies up to there.
    QTest::newRow("300 days, Yes copies 255") << 0 << QDate(2001, 1, 1) << QDate(2001, 10, 27) << Answer::Yes
                                              << L{{2001, 1, 1}, {2001, 9, 12}} << 255
                                              << QStringList{limit("09/12/2001"), completed};
    QTest::newRow("300 days, No copies nothing") << 0 << QDate(2001, 1, 1) << QDate(2001, 10, 27) << Answer::No << L{}
                                                 << 0 << QStringList{limit("09/12/2001")};
    QTest::newRow("300 days, Cancel copies nothing") << 0 << QDate(2001, 1, 1) << QDate(2001, 10, 27)
                                                     << Answer::Cancel << L{} << 0
                                                     << QStringList{limit("09/12/2001")};
    // The 255th Monday is 14 November 2005, one day before the end date. No Monday is lost, yet
    // the question still comes, because the limit was reached before the end of the range.
    QTest::newRow("255 Mondays and a day to spare still asks")
        << 1 << QDate(2001, 1, 1) << QDate(2005, 11, 15) << Answer::Yes << L{{2001, 1, 1}, {2005, 11, 14}} << 255
        << QStringList{limit("11/14/2005"), completed};
}

void CopyPickerTest::copyByRule()
{
    QFETCH(int, rule);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(Answer, answer);
    QFETCH(QList<QDate>, copied);
    QFETCH(int, count);
    QFETCH(QStringList, messages);

    Fixture f;
    // One answer is enough, as the limit question is the only one this test can raise. Rows that
    // stay within the limit leave it unused.
    f.services.dialogs.answers = {answer};
    // Picks made before are replaced by the rule's dates.
    vars().CopyTargetDates[0] = Date::fromYmd(2001, 6, 6);
    vars().CopyTargetCount = 1;
    f.open([&](frmMontha& picker) {
        // Fires first so that the default range is already in place; fired after the two setDate
        // calls it would replace the row's dates.
        QMetaObject::invokeMethod(picker.Timer1, "timeout");
        picker.dtpStartDate->setDate(start);
        picker.dtpEndDate->setDate(end);
        click(picker.cmdCopyEvery[std::size_t(rule)]);
        // The picker closes only when something was copied. An empty result, a reversed range, No
        // and Cancel all leave it open.
        QCOMPARE(picker.isVisible(), count == 0);
    });

    QCOMPARE(f.messages(), messages);
    const auto items = f.toDos();
    QCOMPARE(int(items.size()), count);
    // Rows that list every date are compared one by one, which relies on the items coming back in
    // date order. The 255-date rows list only two dates, so just the first and last are compared.
    if (count == int(copied.size())) {
        for (int i = 0; i < count; ++i)
            QCOMPARE(qdate(items[std::size_t(i)].date), copied[i]);
    } else {
        QCOMPARE(qdate(items.front().date), copied.front());
        QCOMPARE(qdate(items.back().date), copied.back());
    }
    // Rules 1 to 7 match the weekday number counted from Monday. For the 255 Mondays this also
    // covers the dates between the first and last.
    for (const auto& item : items)
        if (rule >= 1 && rule <= 7)
            QCOMPARE(int(item.date.weekdayMondayFirst()), rule);
}

void CopyPickerTest::appointmentOverwrite_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("memo");  // of the copied appointment
    QTest::addColumn<QString>("text");  // expected afterwards
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("storedMemo");
    QTest::addColumn<int>("span");
    QTest::newRow("No keeps it") << Answer::No << "Bring the card" << "Old" << true << "old notes" << 0;
    QTest::newRow("Yes replaces it") << Answer::Yes << "Bring the card" << "Dentist" << true << "Bring the card" << 2;
    // An empty memo turns Details off but leaves the stored memo text as it was. The other fields
    // are still replaced.
    QTest::newRow("Yes without details keeps the old memo unread")
        << Answer::Yes << "" << "Dentist" << false << "old notes" << 2;
}

void CopyPickerTest::appointmentOverwrite()
{
    QFETCH(Answer, answer);
    QFETCH(QString, memo);
    QFETCH(QString, text);
    QFETCH(bool, details);
    QFETCH(QString, storedMemo);
    QFETCH(int, span);

    Fixture f(true);
    const Date taken = Date::fromYmd(2001, 3, 20);
    const Date free = Date::fromYmd(2001, 3, 21);
    const Date covered = Date::fromYmd(2001, 3, 22);
    {
        // The enclosing braces end this recordset before the picker starts to write to the same
        // file.
        store::Recordset<store::Appointment> rs(f.file.db(), store::queries::allAppointments());
        // Slot 1 is the slot the strip copies to, so this one collides. It is struck through with
        // a span of 0, which lets the checks below tell kept fields from replaced ones.
        store::addAppointment(rs, taken, 1, {QStringLiteral("Old"), 0, true, QStringLiteral("old notes")});
        // Starts earlier and covers slot 1: not the same start, so not asked about.
        store::addAppointment(rs, covered, 0, {QStringLiteral("Breakfast"), 3, false, {}});
    }
    // Only one answer is supplied, since only the 20th should raise a question.
    f.services.dialogs.answers = {answer};
    CopyStrip strip = Fixture::appointmentStrip();
    strip.memo = memo;
    f.open(
        [&](frmMontha& picker) {
            // The free day is picked first and the taken one second, so the answer No must skip
            // one date without stopping the rest.
            pickDates(picker, {21, 20, 22});
            click(picker.cmdCopy);
            QVERIFY(!picker.isVisible());
        },
        strip);

    // The question shows the date with the slot's start time and the text of the appointment
    // already there, not the text being copied.
    QCOMPARE(f.messages(),
             QStringList({"Time/Date already taken | Overwrite this appointment?\n3/20/2001 6:30:00 AM\nOld | YesNo",
                          "Quillday | Copy completed | OK"}));
    const auto onTaken = f.appointments(taken);
    // Yes overwrites the existing row; it does not add a second one for the same slot.
    QCOMPARE(onTaken.size(), size_t(1));
    QCOMPARE(onTaken[0].Text, text);
    QCOMPARE(onTaken[0].Details, details);
    QCOMPARE(onTaken[0].Memo, storedMemo);
    QCOMPARE(onTaken[0].additionaltimeperiods, span);
    // The strikethrough stays whichever answer is given: overwriting does not reset it.
    QVERIFY(onTaken[0].Strikethru);
    QCOMPARE(onTaken[0].FormLocation, 1);
    // Slot 1 stands for 6:30, and the stored time is the full date with that time added.
    QCOMPARE(onTaken[0].time, Date::fromYmdHms(2001, 3, 20, 6, 30, 0));

    for (Date day : {free, covered}) {
        const auto rows = f.appointments(day);
        // Looks the copy up by slot, because the covered day also holds the appointment in slot 0.
        const auto copy = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.FormLocation == 1; });
        QVERIFY(copy != rows.end());
        QCOMPARE(copy->Text, QStringLiteral("Dentist"));
        QCOMPARE(copy->time, day.addHours(6).addMinutes(30));
        QCOMPARE(copy->additionaltimeperiods, 2);
        // Details simply follows whether the strip had a memo. New rows start without a
        // strikethrough.
        QCOMPARE(copy->Details, !memo.isEmpty());
        QVERIFY(!copy->Strikethru);
    }
    // Breakfast stays beside the copy, although the two overlap in time.
    QCOMPARE(f.appointments(covered).size(), size_t(2));
}

void CopyPickerTest::toDoLowestFreeRowAndFullDay()
{
    Fixture f(false);
    // Rows 0, 1 and 3 will be taken on the first day, so its lowest free row is 2. The second day
    // has no free row, and the third is untouched, so its copy goes to row 0.
    const Date gap = Date::fromYmd(2001, 3, 20), full = Date::fromYmd(2001, 3, 21), empty = Date::fromYmd(2001, 3, 22);
    {
        // Opened on the first day's query but used to add rows for both days; the date passed to
        // addToDo decides where each row belongs.
        store::Recordset<store::ToDoItem> rs(f.file.db(), store::queries::toDosOnDay(gap));
        for (int row : {0, 1, 3})
            store::addToDo(rs, gap, row, {QStringLiteral("Item %1").arg(row), false, {}});
        for (int row = 0; row < store::ToDoRows; ++row)
            store::addToDo(rs, full, row, {QStringLiteral("Full %1").arg(row), false, {}});
    }
    CopyStrip strip = Fixture::appointmentStrip();
    strip.formLocation = 5;  // the source row does not decide where copies go
    f.open(
        [&](frmMontha& picker) {
            // The full day comes first, so its message must not stop the copies to the two dates
            // after it.
            pickDates(picker, {21, 20, 22});
            click(picker.cmdCopy);
        },
        strip);

    QCOMPARE(f.messages(), QStringList({"To Do List is Full | Cannot copy to3/21/2001 | OK",
                                        "Quillday | Copy completed | OK"}));
    // The full day keeps its number of rows, so nothing was added beyond the limit.
    QCOMPARE(f.toDos(full, full).size(), size_t(store::ToDoRows));
    for (const auto& [day, row] : {std::pair{gap, 2}, std::pair{empty, 0}}) {
        const auto items = f.toDos(day, day);
        const auto copy = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.Text == "Dentist"; });
        QVERIFY(copy != items.end());
        QCOMPARE(copy->FormLocation, row);
        // A to-do item has no time of its own; its row number is stored as hours after midnight.
        // Row 2 on 20 March becomes 2:00 that day.
        QCOMPARE(copy->time, day.addHours(row));
        QCOMPARE(copy->Memo, QStringLiteral("Bring the card"));
        QVERIFY(copy->Details);
        QVERIFY(!copy->Completed);
    }
}

void CopyPickerTest::nothingCopiedStillCompletes_data()
{
    QTest::addColumn<bool>("appointment");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("every appointment declined")
        << true
        << QStringList{"Time/Date already taken | Overwrite this appointment?\n3/20/2001 6:30:00 AM\nBusy | YesNo",
                       "Time/Date already taken | Overwrite this appointment?\n3/21/2001 6:30:00 AM\nBusy | YesNo",
                       "Quillday | Copy completed | OK"};
    QTest::newRow("every to-do list full") << false
                                           << QStringList{"To Do List is Full | Cannot copy to3/20/2001 | OK",
                                                          "To Do List is Full | Cannot copy to3/21/2001 | OK",
                                                          "Quillday | Copy completed | OK"};
}

// The picker does not know whether anything was copied: it reports the copy
// as done, and closes, even when no date took it.
void CopyPickerTest::nothingCopiedStillCompletes()
{
    QFETCH(bool, appointment);
    QFETCH(QStringList, messages);
    Fixture f(appointment);
    const std::initializer_list<Date> days{Date::fromYmd(2001, 3, 20), Date::fromYmd(2001, 3, 21)};
    for (Date day : days) {
        if (appointment) {
            store::Recordset<store::Appointment> rs(f.file.db(), store::queries::appointmentsOnDay(day));
            // Slot 1 again, the strip's own slot, so both days raise the overwrite question.
            store::addAppointment(rs, day, 1, {QStringLiteral("Busy"), 0, false, {}});
        } else {
            store::Recordset<store::ToDoItem> rs(f.file.db(), store::queries::toDosOnDay(day));
            for (int row = 0; row < store::ToDoRows; ++row)
                store::addToDo(rs, day, row, {QStringLiteral("Full"), false, {}});
        }
    }
    // One No for each day. The to-do row asks no questions and leaves these unused.
    f.services.dialogs.answers = {Answer::No, Answer::No};
    f.open([](frmMontha& picker) {
        pickDates(picker, {20, 21});
        click(picker.cmdCopy);
        // Unlike a rule that finds no dates, a copy in which every date was turned down still
        // closes the window.
        QVERIFY(!picker.isVisible());
    });
    QCOMPARE(f.messages(), messages);
    for (Date day : days) {
        if (appointment)
            QCOMPARE(f.appointments(day).front().Text, QStringLiteral("Busy"));
        else
            QCOMPARE(f.toDos(day, day).size(), size_t(store::ToDoRows));
    }
}

// A write the file refuses stops the copy with a message; the dates before
// it stay copied and "Copy completed" is not claimed.
void CopyPickerTest::refusedWriteStopsTheCopy()
{
    Fixture f(false);
    // The trigger refuses only rows dated 21 March, so the 20th and 22nd could both be stored.
    // SQLite's ABORT undoes just the failing statement, which leaves the earlier insert in place.
    f.file.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ToDo WHEN NEW.Date = 36971 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));  // 21 March 2001
    f.open(
        [&](frmMontha& picker) {
            // The order matters: one date before the refused one, to show that it stays, and one
            // after, to show that the copy stops.
            pickDates(picker, {20, 21, 22});
            click(picker.cmdCopy);
        },
        Fixture::appointmentStrip());
    const QStringList shown = f.messages();
    // A single message rules out both a completion notice and a second attempt on the 22nd that
    // reports its own error.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Not saved | ")) && shown[0].contains(QStringLiteral("disk full")),
             qPrintable(shown[0]));
    // It says only what is true: 3/20 stays copied.
    QVERIFY2(!shown[0].contains(QStringLiteral("nothing was changed"))
                 && shown[0].contains(QStringLiteral("The dates before 3/21/2001 were copied")),
             qPrintable(shown[0]));
    // Only the 20th is stored, so the loop did not go on to the 22nd after the failure.
    QCOMPARE(f.toDos().size(), size_t(1));
    QCOMPARE(f.toDos().front().date, Date::fromYmd(2001, 3, 20));
}

void CopyPickerTest::programCopiesIntoTheOpenCalendar()
{
    Fixture f(false);
    startup::mdiStart* main = f.openMainWindow();
    // QVERIFY returns from the test on a null pointer, before main is used below.
    QVERIFY(main);
    f.services.modal.handlers.push_back([](QWidget& window) {
        auto& picker = static_cast<frmMontha&>(window);
        pickDates(picker, {20});
        click(picker.cmdCopy);
    });
    // The copy goes through the main window's own database, while the next check reads through the
    // fixture's, so the new row must be visible from there.
    editing::openCopyPicker(main->database(), Fixture::appointmentStrip());
    QCOMPARE(f.toDos().size(), size_t(1));
    main->closeWithoutAsking();
}

// Generates main() with an application object and runs the slots above. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CopyPickerTest)
#include "tst_copypicker.moc"
