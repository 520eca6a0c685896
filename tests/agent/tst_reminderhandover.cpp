// One reminder per appointment, whoever shows it: the real day view and the
// agent take turns on one calendar, the day view while it holds the
// calendar's lock as a running Quillday does, the agent after it. Nothing
// comes twice and nothing is skipped, either way.
#include "AgentFixture.h"

#include "dayview/frmDisplayDay.h"
#include "reminders/ReminderRecord.h"
#include "shared/ProgramVariables.h"
#include "store/CalendarLock.h"
#include "support/DayFixture.h"
#include "support/PrivateBus.h"
#include "support/WidgetChecks.h"

#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QtTest>

using namespace qd;
using test::at;
using test::Day;

namespace {

// Dismisses the next reminder window, noting its text.
test::ScriptedModal::Handler dismiss(QStringList& texts)
{
    return [&texts](QWidget& window) {
        texts << window.findChild<QLabel*>(QStringLiteral("lblApptText"))->text();
        test::click(window.findChild<QPushButton*>(QStringLiteral("cmdOK")));
    };
}

// Quillday running on the fixture's calendar: its lock held, its day view
// shown on today and its first clock tick done, as at a start.
struct RunningQuillday {
    explicit RunningQuillday(test::DayFixture& f)
        : lock(store::calendarLock(f.file.path()))
    {
        QVERIFY(store::takeCalendarLock(*lock));
        vars().LastRemindedSlot = -1;
        view = std::make_unique<dayview::frmDisplayDay>(f.file.db(), f.settings, &main);
        QMetaObject::invokeMethod(view->Timer2, "timeout");
        QMetaObject::invokeMethod(view->Timer1, "timeout");
    }
    std::unique_ptr<QLockFile> lock;
    QWidget main;
    std::unique_ptr<dayview::frmDisplayDay> view;
};

}  // namespace

class ReminderHandOverTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fromQuilldayToTheAgentAndBack();
    void switchingRemindersOnRepeatsWhatQuilldayShowedOnly();

private:
    std::unique_ptr<test::PrivateBus> bus_;
};

void ReminderHandOverTest::initTestCase()
{
    bus_ = std::make_unique<test::PrivateBus>();
    if (bus_->address().isEmpty())
        QSKIP(qPrintable(bus_->problem()));
}

void ReminderHandOverTest::fromQuilldayToTheAgentAndBack()
{
    test::DayFixture program(Day, at(8, 45), QStringLiteral("Pat"));
    // The agent's side: its own connection to the bus and the same clock.
    test::AgentFixture agentSide(bus_->address());
    agentSide.options.calendar = program.file.path();
    QVERIFY(agentSide.service.start(bus_->address(), agentSide.serviceConnection));
    agent::ReminderAgent agent(agentSide.options, program.services.clock, *agentSide.notifier, agentSide.wakeUp);
    store::Settings settings = store::readSettings(program.file.db());
    settings.Reminder = -1;
    settings.ReminderAdjust = 15;
    store::writeSettings(program.file.db(), settings);
    for (const auto& [slot, title] : {std::pair{6, "Dentist"}, {8, "Standup"}, {10, "Review"}}) {
        store::Recordset<store::Appointment> rs(program.file.db(), store::queries::appointmentsOnDay(Day));
        store::addAppointment(rs, Day, slot, {QString::fromUtf8(title), 0, false, {}});
    }
    QStringList windows;
    const auto& received = agentSide.service.received;

    // Quillday runs at 8:45 and reminds of the dentist; the agent keeps quiet.
    program.services.modal.handlers.push_back(dismiss(windows));
    auto quillday = std::make_unique<RunningQuillday>(program);
    QCOMPARE(windows, QStringList{QStringLiteral("9:00a appointment: \n") + QStringLiteral("Dentist")});
    agent.check();
    QTest::qWait(100);
    QVERIFY(received.isEmpty());

    // Quillday ends; the agent takes over from the next slot on: the
    // stand-up at 9:45, on its own, and not the dentist again.
    program.services.clock.time = at(8, 50);
    quillday.reset();
    QTRY_COMPARE(agentSide.wakeUp.moment, std::optional<Date>(at(9, 45)));
    program.services.clock.time = at(9, 45);
    agentSide.wakeUp.wake();
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received[0].summary, QStringLiteral("Quillday reminder"));
    QCOMPARE(received[0].body, QStringLiteral("10:00a appointment:\nStandup"));

    // Quillday starts again at 10:45: it reminds of the review only, and
    // the agent keeps quiet again.
    program.services.clock.time = at(10, 45);
    program.services.modal.handlers.push_back(dismiss(windows));
    quillday = std::make_unique<RunningQuillday>(program);
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows[1], QStringLiteral("11:00a appointment: \nReview"));
    agent.check();
    QTest::qWait(100);
    QCOMPARE(received.size(), 1);
    QCOMPARE(program.services.notifier.sent.size(), 2);

    const QList<reminders::ShownReminder> shown = reminders::ReminderRecord(program.file.path()).shownOn(Day);
    QCOMPARE(shown, (QList<reminders::ShownReminder>{{6, reminders::Reminder::ByProgram},
                                                     {8, reminders::Reminder::ByAgent},
                                                     {10, reminders::Reminder::ByProgram}}));
}

// Switching reminders on brings Quillday's own reminders of the day again,
// as it always did, but not what the agent showed.
void ReminderHandOverTest::switchingRemindersOnRepeatsWhatQuilldayShowedOnly()
{
    test::DayFixture program(Day, at(10, 45), QStringLiteral("Pat"));
    store::Settings settings = store::readSettings(program.file.db());
    settings.Reminder = -1;
    settings.ReminderAdjust = 15;
    store::writeSettings(program.file.db(), settings);
    for (const auto& [slot, title] : {std::pair{6, "Dentist"}, {8, "Standup"}}) {
        store::Recordset<store::Appointment> rs(program.file.db(), store::queries::appointmentsOnDay(Day));
        store::addAppointment(rs, Day, slot, {QString::fromUtf8(title), 0, false, {}});
    }
    reminders::ReminderRecord(program.file.path()).add(reminders::Reminder::ByAgent, Day, 6);
    QStringList windows;
    program.services.modal.handlers.push_back(dismiss(windows));
    RunningQuillday quillday(program);
    QCOMPARE(windows, QStringList{QStringLiteral("10:00a appointment: \nStandup")});

    quillday.view->switchReminders();
    quillday.view->switchReminders();
    program.services.modal.handlers.push_back(dismiss(windows));
    QMetaObject::invokeMethod(quillday.view->Timer1, "timeout");
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows[1], windows[0]);
}

QTEST_MAIN(ReminderHandOverTest)
#include "tst_reminderhandover.moc"
