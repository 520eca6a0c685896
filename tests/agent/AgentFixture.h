// What the agent's tests share: a calendar with reminders on, a clock the
// test sets, the agent on a bus of the test's own with a stand-in
// notification service, and a stand-in launcher that notes its start.
#pragma once

#include "agent/ReminderAgent.h"
#include "agent/WakeUp.h"
#include "platform/qt/DBusNotifier.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "support/FakeClock.h"
#include "support/StandInNotifications.h"
#include "support/TestDatabase.h"

#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace qd::test {

inline const Date Day = Date::fromYmd(2001, 3, 15);

inline Date at(int hour, int minute, int second = 0)
{
    return Day.addSeconds(hour * 3600LL + minute * 60LL + second);
}

// Records the moment the agent asks to be woken at; the test wakes it.
class FakeWakeUp final : public agent::WakeUp {
public:
    std::optional<Date> moment;
    void wakeAt(std::optional<Date> next) override { moment = next; }
    void wake() { emit woke(); }
};

struct AgentFixture {
    // `busAddress` empty: no bus at all.
    explicit AgentFixture(const QString& busAddress, int leadMinutes = 15, int timeAdjust = 0)
    {
        static int connections = 0;
        const QString name = QStringLiteral("agent-test-%1").arg(++connections);
        serviceConnection = name + QStringLiteral("-service");
        agentConnection = name + QStringLiteral("-agent");
        store::Settings settings = store::readSettings(file.db());
        settings.Reminder = -1;
        settings.ReminderAdjust = leadMinutes;
        settings.TimeAdjust = timeAdjust;
        store::writeSettings(file.db(), settings);
        launcher = file.folder() + QStringLiteral("/stand-in-launcher");
        QFile script(launcher);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/launched\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        notifier = std::make_unique<platform::DBusNotifier>(
            busAddress.isEmpty() ? QDBusConnection(agentConnection)
                                 : QDBusConnection::connectToBus(busAddress, agentConnection));
        options.calendar = file.path();
        options.launcher = launcher;
        options.launcherArguments = {QStringLiteral("--from-agent")};
        options.handOverDelay = std::chrono::milliseconds(0);
    }
    ~AgentFixture()
    {
        agent.reset();
        notifier.reset();
        QDBusConnection::disconnectFromBus(agentConnection);
        QDBusConnection::disconnectFromBus(serviceConnection);
    }

    agent::ReminderAgent& start()
    {
        agent = std::make_unique<agent::ReminderAgent>(options, clock, *notifier, wakeUp);
        return *agent;
    }
    void add(int slot, const QString& title, const QString& details = {}, bool struck = false)
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(Day));
        store::addAppointment(rs, Day, slot, {title, 0, struck, details});
    }
    // The agent looks at `moment`, as its wake-up or a change brings it to.
    void checkAt(Date moment)
    {
        clock.time = moment;
        agent->check();
    }
    QString launched() const
    {
        QFile file(this->file.folder() + QStringLiteral("/launched"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

    TestDatabase file;
    FakeClock clock;
    FakeWakeUp wakeUp;
    StandInNotifications service;
    QString serviceConnection;
    QString agentConnection;
    QString launcher;
    agent::ReminderAgent::Options options;
    std::unique_ptr<platform::DBusNotifier> notifier;
    std::unique_ptr<agent::ReminderAgent> agent;
};

}  // namespace qd::test
