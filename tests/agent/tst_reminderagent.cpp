// quillday-reminders' loop against a stand-in notification service on a bus
// of the test's own, with the clock through the test's seam: a reminder
// comes once at the moment the day view would raise it, missed ones come in
// one list, snooze and "Open Quillday" work from the notification, a
// missing service is said once, the agent keeps quiet while Quillday has
// the calendar, and it sees changes and a switch of calendars by itself.
#include "AgentFixture.h"

#include "agent/RealtimeWakeUp.h"
#include "platform/DesktopEntry.h"
#include "reminders/CalendarInUse.h"
#include "reminders/ReminderRecord.h"
#include "store/CalendarLock.h"
#include "support/PrivateBus.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtTest>

using namespace qd;
using test::at;
using test::Day;

namespace {

const QStringList ReminderActions{QStringLiteral("snooze"), QStringLiteral("Snooze 5 minutes"),
                                  QStringLiteral("open"), QStringLiteral("Open Quillday")};

int agentLines(const QString& calendar)
{
    int count = 0;
    for (const reminders::ShownReminder& shown : reminders::ReminderRecord(calendar).shownOn(Day))
        count += shown.by == reminders::Reminder::ByAgent;
    return count;
}

}  // namespace

class ReminderAgentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reminderComesOnceWhenDue_data();
    void reminderComesOnceWhenDue();
    void missedRemindersComeInOneList_data();
    void missedRemindersComeInOneList();
    void snoozeBringsTheReminderBack();
    void openQuilldayStartsTheLauncher();
    void noServiceIsSaidOnceAndWaitedFor_data();
    void noServiceIsSaidOnceAndWaitedFor();
    void quietWhileQuilldayHasTheCalendar();
    void aChangedCalendarIsSeenByItself();
    void aSwitchOfCalendarsIsFollowed();
    void aCalendarMadeLaterIsTakenUp();
    void theRealtimeWakeUpComesAtAMomentPassed();

private:
    std::unique_ptr<test::PrivateBus> bus_;
    QString address() const { return bus_->address(); }
};

void ReminderAgentTest::initTestCase()
{
    bus_ = std::make_unique<test::PrivateBus>();
    if (bus_->address().isEmpty())
        QSKIP(qPrintable(bus_->problem()));
}

void ReminderAgentTest::reminderComesOnceWhenDue_data()
{
    QTest::addColumn<int>("lead");
    QTest::addColumn<int>("timeAdjust");
    QTest::addColumn<Date>("due");  // by the computer's clock
    QTest::newRow("15 minutes early") << 15 << 0 << at(8, 45);
    QTest::newRow("on time") << 0 << 0 << at(9, 0);
    QTest::newRow("calendar 3 hours behind the computer") << 15 << -3 << at(11, 45);
}

// The day view's rule, lead time and clock adjustment; the notification
// names the time and title and carries the details' first line, escaped
// for a service that reads markup, with the program's icon and entry.
void ReminderAgentTest::reminderComesOnceWhenDue()
{
    QFETCH(int, lead);
    QFETCH(int, timeAdjust);
    QFETCH(Date, due);
    test::AgentFixture f(address(), lead, timeAdjust);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    f.add(6, QStringLiteral("Müller & Söhne <b>"), QStringLiteral("Bring the X-rays\r\nand the form"));
    f.add(4, QStringLiteral("Done already"), {}, true);
    f.start();

    f.checkAt(due.addSeconds(-1));
    QCOMPARE(f.wakeUp.moment, std::optional<Date>(due));
    f.checkAt(due);
    QTRY_COMPARE(f.service.received.size(), 1);
    const test::StandInNotifications::Received& shown = f.service.received[0];
    QCOMPARE(shown.appName, QStringLiteral("Quillday"));
    QCOMPARE(shown.appIcon, platform::DesktopEntry);
    QCOMPARE(shown.hints.value(QStringLiteral("desktop-entry")).toString(), platform::DesktopEntry);
    QCOMPARE(shown.summary, QStringLiteral("Quillday reminder"));
    QCOMPARE(shown.body, QStringLiteral("9:00a appointment:\nMüller &amp; Söhne &lt;b&gt;\nBring the X-rays"));
    QCOMPARE(shown.actions, ReminderActions);
    QTRY_COMPARE(agentLines(f.file.path()), 1);

    // Nothing more today: the agent sleeps until the next day begins.
    f.checkAt(due.addSeconds(30));
    QCOMPARE(f.wakeUp.moment, std::optional<Date>(Day.addDays(1).addHours(-timeAdjust)));
    // Nor after a restart.
    f.start();
    f.checkAt(due.addSeconds(60));
    QTest::qWait(50);
    QCOMPARE(f.service.received.size(), 1);
}

void ReminderAgentTest::missedRemindersComeInOneList_data()
{
    QTest::addColumn<bool>("ranBefore");
    QTest::newRow("first start of the day") << false;
    QTest::newRow("the clock jumped, or the machine woke") << true;
}

// Reminders that fell due while nobody watched come in one list, once; the
// next one on time comes on its own.
void ReminderAgentTest::missedRemindersComeInOneList()
{
    QFETCH(bool, ranBefore);
    test::AgentFixture f(address(), 0);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    f.add(6, QStringLiteral("Dentist"));
    f.add(8, QStringLiteral("Standup"));
    f.add(12, QStringLiteral("Lunch"));
    f.start();
    if (ranBefore) {
        f.checkAt(at(8, 0));
        QCOMPARE(f.wakeUp.moment, std::optional<Date>(at(9, 0)));
        f.clock.time = at(11, 0);
        f.wakeUp.wake();
    } else {
        f.checkAt(at(11, 0));
    }
    QTRY_COMPARE(f.service.received.size(), 1);
    QCOMPARE(f.service.received[0].summary, QStringLiteral("2 reminders were missed today"));
    QCOMPARE(f.service.received[0].body, QStringLiteral("9:00a Dentist\n10:00a Standup"));
    QCOMPARE(f.service.received[0].actions, (QStringList{QStringLiteral("open"), QStringLiteral("Open Quillday")}));
    QTRY_COMPARE(agentLines(f.file.path()), 2);

    f.checkAt(at(11, 30));
    QCOMPARE(f.wakeUp.moment, std::optional<Date>(at(12, 0)));
    f.checkAt(at(12, 0));
    QTRY_COMPARE(f.service.received.size(), 2);
    QCOMPARE(f.service.received[1].summary, QStringLiteral("Quillday reminder"));
    QCOMPARE(f.service.received[1].body, QStringLiteral("12:00p appointment:\nLunch"));
}

// By the computer's clock, as the reminder window's snooze.
void ReminderAgentTest::snoozeBringsTheReminderBack()
{
    test::AgentFixture f(address(), 15, -3);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    f.add(6, QStringLiteral("Dentist"));
    f.start();
    f.checkAt(at(11, 45));
    QTRY_COMPARE(f.service.received.size(), 1);

    f.clock.time = at(11, 46);
    f.service.invoke(f.service.received[0].id, QStringLiteral("snooze"));
    QTRY_COMPARE(f.wakeUp.moment, std::optional<Date>(at(11, 51)));
    f.checkAt(at(11, 50, 59));
    QTest::qWait(50);
    QCOMPARE(f.service.received.size(), 1);
    f.checkAt(at(11, 51));
    QTRY_COMPARE(f.service.received.size(), 2);
    QCOMPARE(f.service.received[1].summary, QStringLiteral("Quillday Snooze Reminder"));
    QCOMPARE(f.service.received[1].body, QStringLiteral("9:00a appointment:\nDentist"));
    QCOMPARE(f.service.received[1].actions, ReminderActions);
    // A snooze is no second reminder of the appointment.
    QCOMPARE(agentLines(f.file.path()), 1);
}

void ReminderAgentTest::openQuilldayStartsTheLauncher()
{
    test::AgentFixture f(address(), 0);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    f.add(6, QStringLiteral("Dentist"));
    f.add(8, QStringLiteral("Standup"));
    f.start();
    f.checkAt(at(9, 30));  // the missed list
    f.checkAt(at(10, 0));  // a reminder
    QTRY_COMPARE(f.service.received.size(), 2);
    f.service.invoke(f.service.received[1].id, QStringLiteral("open"));
    QTRY_COMPARE(f.launched(), QStringLiteral("--from-agent"));

    QFile::remove(f.file.folder() + QStringLiteral("/launched"));
    f.service.invoke(f.service.received[0].id, QStringLiteral("open"));
    QTRY_COMPARE(f.launched(), QStringLiteral("--from-agent"));
}

void ReminderAgentTest::noServiceIsSaidOnceAndWaitedFor_data()
{
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("nothing owns the notification service") << true;
    QTest::newRow("no session bus") << false;
}

// Said once on the standard error; nothing counts as shown meanwhile, the
// agent asks for no wake-up it would only spend in vain, and what came due
// comes in the list once a service starts.
void ReminderAgentTest::noServiceIsSaidOnceAndWaitedFor()
{
    QFETCH(bool, busRuns);
    test::AgentFixture f(busRuns ? address() : QString(), 0);
    f.add(6, QStringLiteral("Dentist"));
    f.add(8, QStringLiteral("Standup"));
    f.start();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^quillday-reminders: no desktop "
                                                                         "notification service answers")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    f.checkAt(at(9, 0));
    QTest::qWait(200);
    f.checkAt(at(9, 30));
    QTest::qWait(200);
    QCOMPARE(agentLines(f.file.path()), 0);
    QVERIFY(!f.wakeUp.moment || *f.wakeUp.moment > f.clock.time);
    if (!busRuns)
        return;

    f.clock.time = at(10, 5);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    QTRY_COMPARE(f.service.received.size(), 1);
    QCOMPARE(f.service.received[0].summary, QStringLiteral("2 reminders were missed today"));
}

// While a running Quillday holds the calendar's lock, it reminds; once it
// lets go, the agent goes on from the slot after the last one shown.
void ReminderAgentTest::quietWhileQuilldayHasTheCalendar()
{
    test::AgentFixture f(address(), 0);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    f.add(6, QStringLiteral("Dentist"));
    f.add(7, QStringLiteral("Standup"));
    auto lock = store::calendarLock(f.file.path());
    QVERIFY(store::takeCalendarLock(*lock));
    f.start();
    f.checkAt(at(9, 0));
    reminders::ReminderRecord(f.file.path()).add(reminders::Reminder::ByProgram, Day, 6);
    f.checkAt(at(9, 30));
    QTest::qWait(200);
    QVERIFY(f.service.received.isEmpty());

    lock->unlock();
    QTRY_COMPARE(f.service.received.size(), 1);
    QCOMPARE(f.service.received[0].body, QStringLiteral("9:30a appointment:\nStandup"));
}

// Through the file system's change notification, within a moment: no
// polling.
void ReminderAgentTest::aChangedCalendarIsSeenByItself()
{
    test::AgentFixture f(address(), 5);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    f.start();
    f.checkAt(at(9, 0));
    QCOMPARE(f.wakeUp.moment, std::optional<Date>(Day.addDays(1)));
    f.add(8, QStringLiteral("Added just now"));
    QTRY_COMPARE_WITH_TIMEOUT(f.wakeUp.moment, std::optional<Date>(at(9, 55)), 3000);
    f.clock.time = at(9, 55);
    f.wakeUp.wake();
    QTRY_COMPARE(f.service.received.size(), 1);
}

// Quillday names the calendar it opened in its data folder; the agent,
// started on the data folder, follows it.
void ReminderAgentTest::aSwitchOfCalendarsIsFollowed()
{
    test::AgentFixture f(address(), 0);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    QTemporaryDir dataFolder;
    QVERIFY(QFile::copy(test::blankTemplatePath(), dataFolder.filePath(QStringLiteral("Quillday.mdb"))));
    f.options.calendar.clear();
    f.options.dataFolder = dataFolder.path();
    f.add(6, QStringLiteral("On the other calendar"));
    f.start();
    QCOMPARE(f.agent->calendarPath(), dataFolder.filePath(QStringLiteral("Quillday.mdb")));
    f.checkAt(at(9, 0));
    QTest::qWait(100);
    QVERIFY(f.service.received.isEmpty());

    const QString original = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dataFolder.path()));
    reminders::announceCalendarInUse(f.file.path());
    QDir::setCurrent(original);
    QTRY_COMPARE(f.agent->calendarPath(), QFileInfo(f.file.path()).absoluteFilePath());
    QTRY_COMPARE(f.service.received.size(), 1);
    QCOMPARE(f.service.received[0].body, QStringLiteral("9:00a appointment:\nOn the other calendar"));
}

// Started with the session before Quillday ever ran: it says once that
// there is no calendar, and takes it up when the launcher has made it.
void ReminderAgentTest::aCalendarMadeLaterIsTakenUp()
{
    test::AgentFixture f(address(), 0);
    QVERIFY(f.service.start(address(), f.serviceConnection));
    f.add(6, QStringLiteral("Dentist"));
    QTemporaryDir dataHome;
    const QString dataFolder = dataHome.filePath(QStringLiteral("Quillday"));
    f.options.calendar.clear();
    f.options.dataFolder = dataFolder;
    f.start();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^quillday-reminders: .*does not exist")));
    f.checkAt(at(9, 0));
    f.checkAt(at(9, 0, 10));

    QVERIFY(QDir().mkpath(dataFolder));
    f.checkAt(at(9, 0, 20));  // the folder is there, the calendar not yet
    QVERIFY(QFile::copy(f.file.path(), dataFolder + QStringLiteral("/Quillday.mdb")));
    QTRY_COMPARE(f.service.received.size(), 1);
    QCOMPARE(f.service.received[0].body, QStringLiteral("9:00a appointment:\nDentist"));
}

void ReminderAgentTest::theRealtimeWakeUpComesAtAMomentPassed()
{
    agent::RealtimeWakeUp wakeUp;
    QSignalSpy woke(&wakeUp, &agent::WakeUp::woke);
    const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
    wakeUp.wakeAt(Date::fromYmdHms(past.date().year(), unsigned(past.date().month()), unsigned(past.date().day()),
                                   past.time().hour(), past.time().minute(), past.time().second()));
    QTRY_COMPARE(woke.size(), 1);
}

QTEST_GUILESS_MAIN(ReminderAgentTest)
#include "tst_reminderagent.moc"
