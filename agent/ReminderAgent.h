// quillday-reminders' work: it sleeps until the next reminder of today falls
// due (or the calendar changes, or the clock jumps), then shows it as a
// desktop notification, by the program's own reminder rule. While Quillday
// has the calendar open, Quillday reminds and the agent stays quiet; what
// either showed is in the calendar's ReminderRecord, so neither shows it
// again. Reminders that came due while nobody watched (the machine off or
// asleep, a jump of the clock, no one logged in) come in one notification
// that lists them.
#pragma once

#include "agent/CalendarWatch.h"
#include "platform/qt/DBusNotifier.h"
#include "reminders/ReminderRecord.h"
#include "shared/Date.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace qd::platform {
class Clock;
}

namespace qd::agent {

class WakeUp;
struct ReminderDay;

class ReminderAgent final : public QObject {
    Q_OBJECT
public:
    struct Options {
        // A calendar named on the command line, followed no further; empty:
        // the calendar the program names in `dataFolder` (CalendarInUse),
        // else Quillday.mdb there.
        QString calendar;
        QString dataFolder;
        // "Open Quillday" starts this, which brings a running Quillday
        // forward instead.
        QString launcher;
        QStringList launcherArguments;
        // How long the agent waits, once Quillday let go of the calendar,
        // before it takes over: a switch of calendars in the File window
        // lets go of the old one a moment before it names the new one.
        std::chrono::milliseconds handOverDelay{3000};
    };

    ReminderAgent(Options options, const platform::Clock& clock, platform::DBusNotifier& notifier, WakeUp& wakeUp,
                  QObject* parent = nullptr);

    // The calendar watched now.
    QString calendarPath() const;

public slots:
    // Looks at the calendar and the clock, shows what has come due, and
    // sleeps until the next due moment.
    void check();

private:
    struct Notice {
        Date day;
        int slot = 0;
        QString slotTime;
        QString title;
        QString details;
    };
    struct Snooze {
        Date at;  // the computer's clock, as a snooze of the reminder window
        Notice notice;
    };

    std::optional<Date> remind(const ReminderDay& today);
    void showReminder(const Notice& notice, const QString& summary);
    void showMissed(const QList<Notice>& missed);
    void sendDueSnoozes(Date now);
    void shownOrNot(reminders::ReminderRecord& record, const QList<Notice>& notices, std::optional<uint> id,
                    bool snoozable);
    void noServiceAnswers();
    void takeAction(uint id, const QString& key);
    void say(const QString& problem);

    Options options_;
    const platform::Clock& clock_;
    platform::DBusNotifier& notifier_;
    WakeUp& wakeUp_;
    CalendarWatch watch_;
    std::shared_ptr<reminders::ReminderRecord> record_;
    QSet<int> sending_;  // slots of sendingDay_ handed to the service, not yet answered
    Date sendingDay_;
    std::map<uint, std::optional<Notice>> shown_;  // by the service's id, for their buttons; nothing: the missed list
    QList<Snooze> snoozes_;
    bool heldByProgram_ = false;
    bool handingOver_ = false;
    bool noService_ = false;
    QString toldProblem_;
};

}  // namespace qd::agent
