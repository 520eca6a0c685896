// The day view's behaviour: typed times and row numbers, Esc, the row
// highlight under the mouse, the step after each showing, the title, the
// clock lighting started slots, and the reminder switch.
#include "dayview/TypedEntry.h"
#include "dayview/frmDisplayDay.h"
#include "shared/ClickableLabel.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/TypedKeys.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "support/DayFixture.h"
#include "support/WidgetChecks.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace qd;
using dayview::frmDisplayDay;

using KeyPresses = QList<QPair<int, int>>;  // key, modifiers

namespace {

// The tests' fixed today. Titles and the clock text spell out this date and weekday, so changing
// it means changing those strings too.
const Date Day = Date::fromYmd(2001, 3, 15);  // a Thursday

// The clock starts at 9:00 on Day unless a test passes another time. The name given here is the
// one expected in the window titles.
struct Fixture : test::DayFixture {
    explicit Fixture(Date now = Day.addHours(9)) : DayFixture(Day, now, QStringLiteral("Pat Smith")) {}
    void addAppointment(int slot, const QString& title = QStringLiteral("Meeting"))
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(Day));
        store::addAppointment(rs, Day, slot, {title, 0, false, {}});
    }
};

QColor backOf(const QWidget* widget)
{
    // The colour is read from the widget's palette, not from painted pixels, so most tests can
    // work on a view that was never shown.
    return widget->palette().color(QPalette::Window);
}

}  // namespace

// Qt Test pairs a test with its rows by name, calling the slot that ends in _data first, so the
// two names must change together; their order in this list does not matter.
class DayBehaviourTest : public QObject {
    Q_OBJECT
private slots:
    void typedTimes_data();
    void typedTimes();
    void typedKeysOpenSlotsAndRows_data();
    void typedKeysOpenSlotsAndRows();
    void typedDigitsExpire();
    void escAsksToQuit();
    void desktopKeys_data();
    void daySteps_data();
    void daySteps();
    void desktopKeys();
    void highlightFollowsTheMouse();
    void afterShowRefreshesTheTitleAndStartsTheClock_data();
    void afterShowRefreshesTheTitleAndStartsTheClock();
    void clockLightsStartedSlots();
    void reminderSwitchIsSavedAtOnce();
};

void DayBehaviourTest::typedTimes_data()
{
    // Slots are half hours counted from 0, with 6:30a as slot 1 and 7:00a as slot 2. An hour on a
    // 24-hour clock thus gives (hour - 6) * 2, plus 1 for the half: 5:00p is (17 - 6) * 2 = 22,
    // and 8:00p, the last, is 28.
    QTest::addColumn<QString>("typed");  // digits, then the letter
    QTest::addColumn<int>("expected");   // slot or row; -1 nothing
    QTest::newRow("7 a") << "7a" << 2;
    QTest::newRow("7 0 0 a") << "700a" << 2;
    // The final zero may be left off, so 63 means 6:30 just as 630 does.
    QTest::newRow("6 3 a") << "63a" << 1;
    QTest::newRow("6 3 0 a") << "630a" << 1;
    QTest::newRow("1 1 3 0 a") << "1130a" << 11;
    QTest::newRow("1 2 p") << "12p" << 12;
    QTest::newRow("1 2 0 0 p") << "1200p" << 12;
    QTest::newRow("1 2 3 p") << "123p" << 13;
    QTest::newRow("5 p") << "5p" << 22;
    QTest::newRow("5 0 0 p") << "500p" << 22;
    QTest::newRow("7 3 p") << "73p" << 27;
    QTest::newRow("8 p") << "8p" << 28;
    QTest::newRow("8 0 0 p") << "800p" << 28;
    // There is no slot at 10 pm, so 10 is taken as 1:00 with its last zero missing, which gives
    // (13 - 6) * 2 = 14.
    QTest::newRow("1 0 p is 1:00p") << "10p" << 14;
    QTest::newRow("8 3 p: no 8:30p slot") << "83p" << -1;
    QTest::newRow("9 p") << "9p" << -1;
    QTest::newRow("5 a") << "5a" << -1;
    QTest::newRow("1 2 a") << "12a" << -1;
    QTest::newRow("a alone") << "a" << -1;
    QTest::newRow("five digits") << "12345a" << -1;
    // To-do rows are typed from 1 to 24 but counted from 0, so 3 gives row 2 and 24 gives row 23,
    // while 0 and 25 name no row.
    QTest::newRow("3 t") << "3t" << 2;
    QTest::newRow("2 4 t") << "24t" << 23;
    QTest::newRow("2 5 t") << "25t" << -1;
    QTest::newRow("0 t") << "0t" << -1;
}

void DayBehaviourTest::typedTimes()
{
    QFETCH(QString, typed);
    QFETCH(int, expected);
    // The last character is the letter and the rest are digits. For the row with the letter alone
    // the digits are an empty string, which must lead to no slot.
    const int number = dayview::typedNumber(typed.chopped(1));
    const QChar letter = typed.back();
    const std::optional<int> found = letter == u'a'   ? dayview::morningSlot(number)
                                     : letter == u'p' ? dayview::afternoonSlot(number)
                                                      : dayview::toDoRowNumber(number);
    // Slots and rows start at 0, so -1 can stand for an empty result without being mistaken for a
    // real one.
    QCOMPARE(found.value_or(-1), expected);
}

// The keys reach the view and open what the table says, through the same
// route as a click; keys held with Alt or Ctrl type nothing.
void DayBehaviourTest::typedKeysOpenSlotsAndRows_data()
{
    QTest::addColumn<KeyPresses>("keys");
    QTest::addColumn<QString>("opened");               // "slot n", "row n" or empty
    const auto plain = [](const char* text) {
        KeyPresses keys;
        // Qt's key codes for letters equal the upper-case characters, so a must become A before it
        // can serve as a key; digits pass through unchanged.
        for (const char* c = text; *c; ++c)
            keys << QPair<int, int>{QChar::fromLatin1(*c).toUpper().unicode(), int(Qt::NoModifier)};
        return keys;
    };
    QTest::newRow("7 a") << plain("7a") << "slot 2";
    QTest::newRow("1 2 3 P") << plain("123P") << "slot 13";
    QTest::newRow("2 4 t") << plain("24t") << "row 23";
    // The x is dropped and the digits around it join to 73, which with p is 7:30p, slot 27.
    QTest::newRow("other keys keep the digits") << plain("7x3p") << "slot 27";
    // Only the 8 counts, giving 8:00p. Had the 7 been taken as well, the number would be 78 and
    // not a time.
    QTest::newRow("Ctrl+7 types nothing")
        << KeyPresses{{Qt::Key_7, int(Qt::ControlModifier)}, {Qt::Key_8, 0}, {Qt::Key_P, 0}} << "slot 28";
}

void DayBehaviourTest::typedKeysOpenSlotsAndRows()
{
    QFETCH(KeyPresses, keys);
    QFETCH(QString, opened);
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    // Both signals write into one list, so a single comparison checks the kind of request, its
    // index and that it came exactly once.
    QStringList asked;
    connect(&view, &frmDisplayDay::appointmentRequested, &view, [&](int slot) { asked << QStringLiteral("slot %1").arg(slot); });
    connect(&view, &frmDisplayDay::toDoRequested, &view, [&](int row) { asked << QStringLiteral("row %1").arg(row); });
    for (const auto& [key, modifiers] : keys)
        QTest::keyClick(&view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(asked, opened.isEmpty() ? QStringList{} : QStringList{opened});
    // Opening something uses up the digits; left behind, they would run into the next number
    // typed.
    QVERIFY(vars().TypedDigits.isEmpty());
}

void DayBehaviourTest::typedDigitsExpire()
{
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    QSignalSpy asked(&view, &frmDisplayDay::appointmentRequested);
    QTest::keyClicks(&view, QStringLiteral("123"));
    QCOMPARE(vars().TypedDigits, QStringLiteral("123"));
    QTimer* expiry = TypedKeys::instance().Timer6;
    // The digits are kept for two seconds. The test checks that the timer is running with that
    // interval, then raises its signal by hand instead of waiting.
    QVERIFY(expiry->isActive() && expiry->interval() == 2000);
    QMetaObject::invokeMethod(expiry, "timeout");
    QTest::keyClick(&view, Qt::Key_A);
    QCOMPARE(asked.size(), 0);
    QVERIFY(vars().TypedDigits.isEmpty());
}

void DayBehaviourTest::escAsksToQuit()
{
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    // The view does not quit by itself but sends a request, so the test can press Esc and count
    // the signal.
    QSignalSpy quit(&view, &frmDisplayDay::quitRequested);
    QTest::keyClick(&view, Qt::Key_Escape);
    QCOMPARE(quit.size(), 1);
}

// The desktop's standard keys ask for what the buttons give; Ctrl+Q asks
// to quit as Esc does.
void DayBehaviourTest::desktopKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    // Each row names a different signal, so it is carried as the text made by SIGNAL(). Such a
    // name is looked up only at run time, and a renamed signal would still compile here.
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("F1 help") << QKeySequence(Qt::Key_F1) << QByteArray(SIGNAL(helpRequested()));
    QTest::newRow("Ctrl+Q quit") << QKeySequence(Qt::CTRL | Qt::Key_Q) << QByteArray(SIGNAL(quitRequested()));
    QTest::newRow("Ctrl+P print") << QKeySequence(Qt::CTRL | Qt::Key_P) << QByteArray(SIGNAL(printRequested()));
    QTest::newRow("Ctrl+F search") << QKeySequence(Qt::CTRL | Qt::Key_F) << QByteArray(SIGNAL(searchRequested()));
}

void DayBehaviourTest::desktopKeys()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QByteArray, request);
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    view.show();
    // Qt delivers shortcuts according to the active window, so unlike the plain key tests this one
    // has to show the view and wait until it is active.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QSignalSpy asked(&view, request.constData());
    // Ctrl+P shares its key with the letter that ends an afternoon time; the second spy checks
    // that the shortcut opens no slot as well.
    QSignalSpy slotOpened(&view, &frmDisplayDay::appointmentRequested);
    QTest::keySequence(&view, keys);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(slotOpened.size(), 0);
}

// The day buttons step a day, but never past the days a calendar holds.
void DayBehaviourTest::daySteps_data()
{
    QTest::addColumn<Date>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<Date>("to");
    // Each end of the calendar is tried twice: a step onto the last permitted day must work, and a
    // step from that day must change nothing.
    QTest::newRow("back to the first day") << Date::fromYmd(100, 1, 2) << false << Date::fromYmd(100, 1, 1);
    QTest::newRow("not before the first day") << Date::fromYmd(100, 1, 1) << false << Date::fromYmd(100, 1, 1);
    QTest::newRow("on to the last day") << Date::fromYmd(9999, 12, 30) << true << Date::fromYmd(9999, 12, 31);
    QTest::newRow("not after the last day") << Date::fromYmd(9999, 12, 31) << true << Date::fromYmd(9999, 12, 31);
}

void DayBehaviourTest::daySteps()
{
    QFETCH(Date, from);
    QFETCH(bool, forward);
    QFETCH(Date, to);
    Fixture f;
    // The date is set before the view is built, so that the view starts on the day the row steps
    // from.
    vars().DisplayDate = from;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    test::click(forward ? view.cmdNext : view.cmdPrevious);
    QCOMPARE(vars().DisplayDate, to);
    // The label has to show the right year too, not just the variable. Comparing only the ending
    // leaves the rest of its wording free.
    QCOMPARE(view.lblAppointmentsFor->text().endsWith(QString::number(to.year())), true);
}

void DayBehaviourTest::highlightFollowsTheMouse()
{
    Fixture f;
    // Slot 4 is booked while to-do row 2 is empty, so the test meets both mouse pointers: one for
    // a free place and one for an entry.
    f.addAppointment(4);
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    // The unlit colour is taken before the mouse moves, and later serves for slots and to-do rows
    // alike.
    const QColor normal = backOf(view.lblAppt[0]);
    const QColor lit = frmDisplayDay::highlightColour();

    test::moveOver(view.lblToDoText[2]);
    QCOMPARE(backOf(view.lblToDoText[2]), lit);
    // The text and the project number of a to-do row light together, although the mouse is over
    // only one of them.
    QCOMPARE(backOf(view.lblProjectNumber[2]), lit);
    // Pixmaps have no equality operator, so their cache keys are compared; copies of the same
    // pixmap share a key.
    QCOMPARE(view.lblToDoText[2]->cursor().pixmap().cacheKey(), pictures::freePointer().pixmap().cacheKey());

    // Over a slot's time: that slot lights, the to-do rows stay as they are.
    test::moveOver(view.lblApptTime[4]);
    QCOMPARE(backOf(view.lblAppt[4]), lit);
    QCOMPARE(backOf(view.lblToDoText[2]), lit);

    // Over the appointment text, unlike over its time, the to-do row does lose its light.
    test::moveOver(view.lblAppt[4]);
    QCOMPARE(backOf(view.lblToDoText[2]), normal);
    QCOMPARE(view.lblAppt[4]->cursor().pixmap().cacheKey(), pictures::entryPointer().pixmap().cacheKey());

    test::moveOver(&view);  // the background
    QCOMPARE(backOf(view.lblAppt[4]), normal);
}

void DayBehaviourTest::afterShowRefreshesTheTitleAndStartsTheClock_data()
{
    QTest::addColumn<Date>("shown");
    QTest::addColumn<QString>("title");
    // The title's beginning depends on whether the day shown is today, and a holiday is added
    // after the user's name.
    QTest::newRow("today") << Day << "TODAY  3/15/2001   Quillday for Pat Smith";
    QTest::newRow("another day") << Day.addDays(1) << "3/16/2001   Quillday for Pat Smith";
    QTest::newRow("a holiday") << Date::fromYmd(2001, 12, 25)
                               << "12/25/2001   Quillday for Pat Smith     ** Christmas (legal holiday) **";
}

void DayBehaviourTest::afterShowRefreshesTheTitleAndStartsTheClock()
{
    QFETCH(Date, shown);
    QFETCH(QString, title);
    Fixture f;
    vars().DisplayDate = shown;
    QWidget main;
    frmDisplayDay view(f.file.db(), f.settings, &main);
    // Building the view arms the one-shot Timer2 but not the clock. The work that follows a
    // showing is done when Timer2 fires, and only then does Timer1 start.
    QVERIFY(view.Timer2->isActive() && view.Timer2->isSingleShot() && !view.Timer1->isActive());
    QMetaObject::invokeMethod(view.Timer2, "timeout");
    // The title is written on the widget passed as the third argument, not on the day view itself.
    QCOMPARE(main.windowTitle(), title);
    QVERIFY(view.Timer1->isActive());
    QCOMPARE(view.Timer1->interval(), 250);
    // Away from today a time to return is set ten minutes ahead, here 9:10 for a clock at 9:00. On
    // today itself there is nowhere to return to, and the date stays null.
    QCOMPARE(vars().ReturnToTodayAt, shown == Day ? Date() : f.services.clock.time.addMinutes(10));
}

void DayBehaviourTest::clockLightsStartedSlots()
{
    // 01:30 on the 16th less three hours is 10:30 pm on the 15th: still today.
    Fixture f(Day.addDays(1).addHours(1).addMinutes(30));
    store::Settings settings = store::readSettings(f.file.db());
    // The adjustment is in hours and is added to the clock. It is stored before the view is built,
    // so the first title already depends on it.
    settings.TimeAdjust = -3;
    store::writeSettings(f.file.db(), settings);
    QWidget main;
    frmDisplayDay view(f.file.db(), f.settings, &main);
    QMetaObject::invokeMethod(view.Timer2, "timeout");
    QVERIFY(main.windowTitle().startsWith(QStringLiteral("TODAY  ")));
    QMetaObject::invokeMethod(view.Timer1, "timeout");
    QCOMPARE(view.lblNow->text(), QStringLiteral("Thursday, March 15, 2001  @  10:30:00 pm"));
    // Slots 0 and 28 are the two ends of the day. At 10:30 pm even the last, 8:00p, has started,
    // so both must be lit.
    for (int slot : {0, 28})
        QCOMPARE(backOf(view.lblApptTime[slot]), QColor(192, 255, 192));

    // Fifteen hours and 29 minutes into the day, less three hours, is 12:29 pm. Slot 12 began at
    // 12:00, while slot 13 begins at 12:30, one minute later, and must stay unlit.
    f.services.clock.time = Day.addHours(3 + 12).addMinutes(29);  // 12:29 pm by the calendar
    QMetaObject::invokeMethod(view.Timer1, "timeout");
    QCOMPARE(backOf(view.lblApptTime[12]), QColor(192, 255, 192));
    QVERIFY(backOf(view.lblApptTime[13]) != QColor(192, 255, 192));
}

void DayBehaviourTest::reminderSwitchIsSavedAtOnce()
{
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    // The setting is read afresh from the database after each click, which shows that the switch
    // is stored at once and not merely changed on screen.
    QVERIFY(!store::readSettings(f.file.db()).remindersOn());
    QCOMPARE(view.imgReminderStatus->toolTip(), QStringLiteral("Click here to turn the Appointment Reminder function ON"));
    QCOMPARE(backOf(view.lblReminderAdjust), QColor(128, 128, 128));
    // A slot number is planted so that its reset can be seen: turning reminders on must put back
    // -1, which is no slot.
    vars().LastRemindedSlot = 7;

    QTest::mouseClick(view.imgReminderStatus, Qt::LeftButton);
    QVERIFY(store::readSettings(f.file.db()).remindersOn());
    QCOMPARE(vars().LastRemindedSlot, Integer(-1));
    QCOMPARE(view.imgReminderStatus->pixmap().cacheKey(), pictures::hourglassIcon().cacheKey());
    QCOMPARE(view.imgReminderStatus->toolTip(), QStringLiteral("Click here to turn the Appointment Reminder function OFF"));

    // The second click covers the way back, where both the stored setting and the icon must return
    // to off.
    QTest::mouseClick(view.imgReminderStatus, Qt::LeftButton);
    QVERIFY(!store::readSettings(f.file.db()).remindersOn());
    QCOMPARE(view.imgReminderStatus->pixmap().cacheKey(), pictures::hourglassDisabled().cacheKey());
}

// This supplies main(), which creates the application object that widgets need and runs the test
// class.
QTEST_MAIN(DayBehaviourTest)
#include "tst_daybehaviour.moc"
