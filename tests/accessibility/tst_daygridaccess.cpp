// The day grid with a screen reader and the keyboard alone: what each slot
// and to-do row says, and the keys that walk and work them beside the typed
// times and row numbers.
#include "dayview/frmDisplayDay.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace qd;
using dayview::frmDisplayDay;

namespace {

// A Tuesday. The grid's slots are half hours counted from 6:00a, so slot 6 is 9:00a and slot 28,
// fourteen hours on, is 8:00p.
const Date Day = Date::fromYmd(2026, 12, 15);

// Stores the entries before a test opens its view with dayView(). The clock starts at 9:00a on
// Day; tests that need another time set it themselves.
struct Fixture : test::DayFixture {
    Fixture() : DayFixture(Day, Day.addHours(9), QStringLiteral("Pat"))
    {
        store::Recordset<store::Appointment> appointments(file.db(), store::queries::appointmentsOnDay(Day));
        // The 2 counts further half hours, so Dentist takes slots 6, 7 and 8, from 9:00a up to
        // 10:30a.
        store::addAppointment(appointments, Day, 6, {QStringLiteral("Dentist"), 2, false, QStringLiteral("Card")});
        store::addAppointment(appointments, Day, 10, {QStringLiteral("Lunch"), 0, true, {}});
        store::addAppointment(appointments, Day, 12, {QStringLiteral("Call"), 1, false, {}});
        store::Recordset<store::ToDoItem> items(file.db(), store::queries::toDosOnDay(Day));
        // Rows are stored from 0 but spoken from 1, so row 2 is said as "to-do 3".
        store::addToDo(items, Day, 2, {QStringLiteral("Call Ann"), true, {}});
        store::addToDo(items, Day, 4, {QStringLiteral("Post"), false, QStringLiteral("Stamps")});
    }
};

// The interface belongs to QAccessible, so callers must not delete it or keep it beyond the life
// of the row.
QAccessibleInterface* spoken(QWidget* row)
{
    return QAccessible::queryAccessibleInterface(row);
}

// Reads the items afresh from the database, so a tick that changed only the screen is not enough.
// A row with no stored item gives false, the same as an item not completed.
bool storedCompleted(test::TestDatabase& file, int row)
{
    store::Recordset<store::ToDoItem> items(file.db(), store::queries::toDosOnDay(Day));
    for (const store::ToDoItem& item : items.rows())
        if (item.FormLocation == row)
            return item.Completed;
    return false;
}

}  // namespace

class DayGridAccessTest : public QObject {
    Q_OBJECT
private slots:
    void slotsSayWhatTheyShow_data();
    void slotsSayWhatTheyShow();
    void toDoRowsSayWhatTheyShow_data();
    void toDoRowsSayWhatTheyShow();
    void remindedSlotSaysSo();
    void midnightIsAnnouncedOnce();
    void arrowsEnterAndSpaceWorkTheRows();
    void tabMovesBetweenTheListsAndTheButtons();
    void typedTimesWorkFromTheRows();
};

void DayGridAccessTest::slotsSayWhatTheyShow_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("said");
    QTest::newRow("empty") << 0 << "6:00a, empty";
    QTest::newRow("title with a span and details") << 6 << "9:00a, Dentist, 2 more half hours, has details";
    // Slot 7 has no appointment of its own; it lies inside the span that starts at slot 6.
    QTest::newRow("covered by the span") << 7 << "9:30a, Dentist continues";
    QTest::newRow("struck out") << 10 << "11:00a, Lunch, cancelled";
    QTest::newRow("one more half hour") << 12 << "12:00p, Call, 1 more half hour";
    QTest::newRow("last slot") << 28 << "8:00p, empty";
}

// Runs once for each row of slotsSayWhatTheyShow_data. QFETCH finds a column by its name and type,
// so both must agree with the addColumn calls there.
void DayGridAccessTest::slotsSayWhatTheyShow()
{
    QFETCH(int, slot);
    QFETCH(QString, said);
    Fixture f;
    auto view = f.dayView();
    QAccessibleInterface* row = spoken(view->lblAppt[slot]);
    QCOMPARE(row->role(), QAccessible::ListItem);
    QCOMPARE(row->text(QAccessible::Name), said);
    // A slot has no tick, unlike a to-do row, so it must not offer a checked state to the screen
    // reader.
    QVERIFY(!row->state().checkable);
}

void DayGridAccessTest::toDoRowsSayWhatTheyShow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("checked");
    QTest::newRow("empty") << 0 << "to-do 1, empty" << false;
    QTest::newRow("completed") << 2 << "to-do 3, Call Ann, completed" << true;
    QTest::newRow("with details") << 4 << "to-do 5, Post, has details" << false;
}

void DayGridAccessTest::toDoRowsSayWhatTheyShow()
{
    QFETCH(int, row);
    QFETCH(QString, said);
    QFETCH(bool, checked);
    Fixture f;
    auto view = f.dayView();
    QAccessibleInterface* item = spoken(view->lblToDoText[row]);
    QCOMPARE(item->role(), QAccessible::ListItem);
    QCOMPARE(item->text(QAccessible::Name), said);
    QVERIFY(item->state().checkable);
    // The state's flags are one-bit fields; the cast gives QCOMPARE two values of the same type.
    QCOMPARE(bool(item->state().checked), checked);
}

// The slot the clock reminds of says so while its row is flagged, and no
// longer once a later slot has started.
void DayGridAccessTest::remindedSlotSaysSo()
{
    Fixture f;
    // Switches reminders on with a lead of 15 minutes, before the view opens.
    f.file.execute(QStringLiteral("UPDATE UserName SET Reminder = -1, ReminderAdjust = 15"));
    // With the lead, 8:45 reaches 9:00a, the start of slot 6, so Dentist is due at once.
    f.services.clock.time = Day.addHours(8).addMinutes(45);
    // The reminder comes up as a modal window; the handler closes it so that the view can go on.
    f.services.modal.handlers.push_back([](QWidget& reminder) { reminder.close(); });
    auto view = f.dayView();
    QTRY_COMPARE(spoken(view->lblAppt[6])->text(QAccessible::Name),
                 QStringLiteral("9:00a, Dentist, 2 more half hours, has details, reminder now"));
    // At 9:30 slot 7 has started, so the flag on slot 6 has to go although Dentist itself runs on
    // to 10:30a.
    f.services.clock.time = Day.addHours(9).addMinutes(30);
    QTRY_COMPARE(spoken(view->lblAppt[6])->text(QAccessible::Name),
                 QStringLiteral("9:00a, Dentist, 2 more half hours, has details"));
}

// The clock's change of day is news the user did not ask for: said once,
// as a notification a screen reader reads out as it appears.
void DayGridAccessTest::midnightIsAnnouncedOnce()
{
    // What appears for a screen reader; the offscreen platform sends no
    // accessibility events, so the showing itself is counted.
    struct Appearances : QObject {
        QStringList said;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // A filter on the application sees the events of its objects before they do, so a
            // notification is caught whichever widget shows it.
            if (event->type() == QEvent::Show)
                if (QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
                    shown && shown->role() == QAccessible::Notification)
                    said << shown->text(QAccessible::Name);
            // False lets the event go on to its receiver; true would swallow it and disturb the
            // window under test.
            return false;
        }
    } appearances;
    // Installed before the view exists, so an announcement made while it opens would be counted
    // too and fail the comparison.
    qApp->installEventFilter(&appearances);
    Fixture f;
    f.services.clock.time = Day.addHours(23).addMinutes(59).addSeconds(59);
    auto view = f.dayView();
    view->show();
    // Fires the timers by hand instead of waiting for their intervals. This first round still
    // falls on the 15th, one second before midnight, and must announce nothing.
    QMetaObject::invokeMethod(view->Timer2, "timeout");
    QMetaObject::invokeMethod(view->Timer1, "timeout");
    f.services.clock.time = Day.addDays(1).addSeconds(1);
    QMetaObject::invokeMethod(view->Timer1, "timeout");
    // A second tick on the same new day shows that the announcement is not repeated.
    QMetaObject::invokeMethod(view->Timer1, "timeout");
    qApp->removeEventFilter(&appearances);
    QCOMPARE(appearances.said, QStringList{"It is now Wednesday, December 16, 2026"});
}

void DayGridAccessTest::arrowsEnterAndSpaceWorkTheRows()
{
    Fixture f;
    auto view = f.dayView();
    view->show();
    // Without an active window focusWidget() is null, and the key clicks below would have no
    // receiver.
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    // The keyboard starts on the first slot, not on the one for the clock's 9:00a.
    QCOMPARE(QApplication::focusWidget(), view->lblAppt[0]);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), view->lblAppt[6]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), view->lblAppt[5]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), view->lblAppt[0]);
    // Up on the first slot stays there; the list does not wrap round to its end.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), view->lblAppt[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), view->lblAppt[28]);

    // Cuts off whatever listens to the signal, so that Return opens no editor. It must come before
    // the spy is made, since it would disconnect the spy as well.
    disconnect(view.get(), &frmDisplayDay::appointmentRequested, nullptr, nullptr);
    QSignalSpy opened(view.get(), &frmDisplayDay::appointmentRequested);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].toInt(), 28);

    // The fixture stores row 2 as completed, so the first Space clears the tick and the second
    // sets it again. Both the database and the spoken state are looked at after the first.
    view->lblToDoText[2]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!storedCompleted(f.file, 2));
    QCOMPARE(spoken(view->lblToDoText[2])->text(QAccessible::Name), QStringLiteral("to-do 3, Call Ann"));
    QVERIFY(!spoken(view->lblToDoText[2])->state().checked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(storedCompleted(f.file, 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // an empty row: nothing to tick
    QCOMPARE(spoken(view->lblToDoText[3])->text(QAccessible::Name), QStringLiteral("to-do 4, empty"));
    // Space on the empty row must not bring up a message either.
    QVERIFY(f.services.dialogs.messages.empty());
}

// Tab reaches each list at the row last walked to, then the buttons in
// reading order, and comes round again.
void DayGridAccessTest::tabMovesBetweenTheListsAndTheButtons()
{
    Fixture f;
    auto view = f.dayView();
    view->show();
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    // Leaves the slot list at slot 2, so the round below can tell a remembered row from the first
    // one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QStringList visited;
    // The full round has ten stops: the two lists and eight buttons. The eleventh Tab shows that
    // it closes, back at the to-do list.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"lblToDoText_0", "cmdPrevious", "cmdMonth", "cmdNext", "cmdFile", "cmdPrint",
                                   "Command1", "cmdHelp", "cmdWeekAtaGlance", "lblAppt_2", "lblToDoText_0"}));

    // The loop ended on the to-do list, so one more Tab lands on cmdPrevious.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // prev day
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(vars().DisplayDate, Day.addDays(-1));
}

void DayGridAccessTest::typedTimesWorkFromTheRows()
{
    Fixture f;
    auto view = f.dayView();
    view->show();
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    // Both signals lose their receivers before the spies are attached, so the typed text opens no
    // editor and the spies stay connected.
    disconnect(view.get(), &frmDisplayDay::appointmentRequested, nullptr, nullptr);
    disconnect(view.get(), &frmDisplayDay::toDoRequested, nullptr, nullptr);
    QSignalSpy slotOpened(view.get(), &frmDisplayDay::appointmentRequested);
    QSignalSpy rowOpened(view.get(), &frmDisplayDay::toDoRequested);
    // Starts from a to-do row that neither text names, so the result must come from what is typed
    // and not from the focused row.
    view->lblToDoText[5]->setFocus();
    // 9:00a is three hours after 6:00a, which makes slot 6. The "3t" that follows names the third
    // to-do row, stored as 2.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9a"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3t"));
    // One signal from each spy also shows that neither text was taken for the other kind.
    QCOMPARE(slotOpened.size(), 1);
    QCOMPARE(slotOpened[0][0].toInt(), 6);
    QCOMPARE(rowOpened.size(), 1);
    QCOMPARE(rowOpened[0][0].toInt(), 2);
}

QTEST_MAIN(DayGridAccessTest)
#include "tst_daygridaccess.moc"
