#include "agent/ReminderAgent.h"

#include "agent/ReminderDay.h"
#include "agent/WakeUp.h"
#include "platform/Clock.h"
#include "reminders/CalendarInUse.h"
#include "reminders/ReminderNotice.h"
#include "reminders/ReminderRule.h"
#include "shared/Format.h"
#include "store/CalendarLock.h"
#include "store/Entries.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace qd::agent {
namespace {

const QString SnoozeKey = QStringLiteral("snooze");
const QString OpenKey = QStringLiteral("open");
const platform::NotificationAction SnoozeAction{SnoozeKey, QStringLiteral("Snooze 5 minutes")};
const platform::NotificationAction OpenAction{OpenKey, QStringLiteral("Open Quillday")};
constexpr int SnoozeMinutes = 5;

// A reminder shown later than this after it fell due was missed: it goes
// into the list of missed ones instead of coming on its own. Waking up takes
// far less; a start, a resume or a jump of the clock takes longer.
constexpr int LateAfterSeconds = 60;

std::optional<Date> earliest(std::optional<Date> a, std::optional<Date> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

}  // namespace

ReminderAgent::ReminderAgent(Options options, const platform::Clock& clock, platform::DBusNotifier& notifier,
                             WakeUp& wakeUp, QObject* parent)
    : QObject(parent), options_(std::move(options)), clock_(clock), notifier_(notifier), wakeUp_(wakeUp)
{
    connect(&wakeUp_, &WakeUp::woke, this, &ReminderAgent::check);
    connect(&watch_, &CalendarWatch::changed, this, &ReminderAgent::check);
    connect(&notifier_, &platform::DBusNotifier::actionInvoked, this, &ReminderAgent::takeAction);
    connect(&notifier_, &platform::DBusNotifier::serviceStarted, this, [this] {
        noService_ = false;
        toldProblem_.clear();
        check();
    });
}

QString ReminderAgent::calendarPath() const
{
    if (!options_.calendar.isEmpty())
        return QFileInfo(options_.calendar).absoluteFilePath();
    return reminders::calendarInUse(options_.dataFolder, QDir(options_.dataFolder).filePath(QStringLiteral("Quillday.mdb")));
}

void ReminderAgent::check()
{
    const QString path = calendarPath();
    const QString folder = QFileInfo(path).absolutePath();
    QStringList folders{folder, QFileInfo(QStringLiteral("/etc/localtime")).absolutePath()};
    if (options_.calendar.isEmpty())
        folders << options_.dataFolder;
    watch_.watch({path}, folders);
    if (!record_ || record_->path() != reminders::ReminderRecord::pathFor(path)) {
        record_ = std::make_shared<reminders::ReminderRecord>(path);
        sending_.clear();
    }

    const Date now = clock_.now();
    sendDueSnoozes(now);
    std::optional<Date> wake;
    for (const Snooze& snooze : snoozes_)
        if (snooze.at > now)
            wake = earliest(wake, snooze.at);

    // Quillday reminds while it has the calendar open. Once it let go, the
    // agent takes over after a moment, from the slot after the last one
    // shown.
    const bool held = store::calendarHeld(path);
    if (held || handingOver_) {
        heldByProgram_ = heldByProgram_ || held;
        wakeUp_.wakeAt(wake);
        return;
    }
    if (heldByProgram_) {
        heldByProgram_ = false;
        handingOver_ = true;
        QTimer::singleShot(options_.handOverDelay, this, [this] {
            handingOver_ = false;
            check();
        });
        wakeUp_.wakeAt(wake);
        return;
    }

    try {
        const ReminderDay today = readReminderDay(path, now);
        toldProblem_.clear();
        if (today.settings.remindersOn())
            wake = earliest(wake, remind(today));
        // A new day brings its own appointments.
        wake = earliest(wake, today.rule().systemTime(today.day.addDays(1)));
    } catch (const store::StoreError& e) {
        // Said once; the watch brings the agent back when the file changes.
        say(QStringLiteral("quillday-reminders: %1").arg(e.message()));
    }
    wakeUp_.wakeAt(wake);
}

// Shows what has come due after the last slot shown today, by whoever, and
// returns when the next reminder falls due (by the computer's clock).
std::optional<Date> ReminderAgent::remind(const ReminderDay& today)
{
    if (sendingDay_ != today.day) {
        sendingDay_ = today.day;
        sending_.clear();
        std::erase_if(shown_, [&](const auto& entry) { return !entry.second || entry.second->day != today.day; });
    }
    int last = record_->lastShown(today.day);
    for (const int slot : std::as_const(sending_))
        last = std::max(last, slot);
    // Until a notification service answers, nothing is shown, and nothing
    // counts as shown.
    if (noService_)
        return std::nullopt;

    const reminders::ReminderRule rule = today.rule();
    QList<Notice> missed, due;
    while (const std::optional<int> slot = rule.nextDue(today.day, today.rows, last, today.calendarNow)) {
        const Notice notice{today.day, *slot, Format(store::slotStart(today.day, *slot), u"h:Nna/p"),
                            today.rows[*slot].text, today.details[*slot]};
        const bool late = rule.dueAt(today.day, *slot).addSeconds(LateAfterSeconds) < today.calendarNow;
        (late ? missed : due).append(notice);
        last = *slot;
    }
    if (!missed.isEmpty())
        showMissed(missed);
    for (const Notice& notice : std::as_const(due))
        showReminder(notice, reminders::ReminderSummary);

    const std::optional<int> next = rule.nextToRemind(today.rows, last);
    if (!next)
        return std::nullopt;
    return rule.systemTime(rule.dueAt(today.day, *next));
}

void ReminderAgent::showReminder(const Notice& notice, const QString& summary)
{
    sending_.insert(notice.slot);
    notifier_.notify(summary, reminders::reminderNoticeBody(notice.slotTime, notice.title, notice.details),
                     {SnoozeAction, OpenAction},
                     [self = QPointer(this), record = record_, notice](std::optional<uint> id) {
                         if (self)
                             self->shownOrNot(*record, {notice}, id, true);
                     });
}

void ReminderAgent::showMissed(const QList<Notice>& missed)
{
    QList<reminders::MissedReminder> lines;
    for (const Notice& notice : missed) {
        sending_.insert(notice.slot);
        lines.append({notice.slotTime, notice.title});
    }
    notifier_.notify(reminders::missedSummary(missed.size()), reminders::missedBody(lines), {OpenAction},
                     [self = QPointer(this), record = record_, missed](std::optional<uint> id) {
                         if (self)
                             self->shownOrNot(*record, missed, id, false);
                     });
}

// What the service answered: shown, and recorded as the agent's; or not
// shown, as there is no service, and the agent waits for one.
void ReminderAgent::shownOrNot(reminders::ReminderRecord& record, const QList<Notice>& notices,
                               std::optional<uint> id, bool snoozable)
{
    for (const Notice& notice : notices) {
        if (notice.day == sendingDay_)
            sending_.remove(notice.slot);
        if (id)
            record.add(reminders::Reminder::ByAgent, notice.day, notice.slot);
    }
    if (id) {
        shown_[*id] = snoozable ? std::optional<Notice>(notices.front()) : std::nullopt;
        return;
    }
    noServiceAnswers();
}

// Said once, until a service has started.
void ReminderAgent::noServiceAnswers()
{
    if (noService_)
        return;
    noService_ = true;
    say(QStringLiteral("quillday-reminders: no desktop notification service answers (no session bus, or nothing "
                       "owns org.freedesktop.Notifications); reminders wait until one starts."));
}

// A snooze is the user's own request, so it comes also while Quillday runs.
void ReminderAgent::sendDueSnoozes(Date now)
{
    if (noService_)
        return;
    const QList<Snooze> all = std::exchange(snoozes_, {});
    for (const Snooze& snooze : all) {
        if (snooze.at > now) {
            snoozes_.append(snooze);
            continue;
        }
        notifier_.notify(reminders::SnoozedReminderSummary,
                         reminders::reminderNoticeBody(snooze.notice.slotTime, snooze.notice.title,
                                                       snooze.notice.details),
                         {SnoozeAction, OpenAction}, [self = QPointer(this), snooze](std::optional<uint> id) {
                             if (!self)
                                 return;
                             if (id) {
                                 self->shown_[*id] = snooze.notice;
                                 return;
                             }
                             // Comes again once a service has started.
                             self->snoozes_.append(snooze);
                             self->noServiceAnswers();
                         });
    }
}

void ReminderAgent::takeAction(uint id, const QString& key)
{
    const auto shown = shown_.find(id);
    if (shown == shown_.end())
        return;
    if (key == OpenKey) {
        QProcess::startDetached(options_.launcher, options_.launcherArguments);
    } else if (key == SnoozeKey && shown->second) {
        snoozes_.append({clock_.now().addMinutes(SnoozeMinutes), *shown->second});
        check();
    }
}

void ReminderAgent::say(const QString& problem)
{
    if (problem == toldProblem_)
        return;
    toldProblem_ = problem;
    qWarning().noquote() << problem;
}

}  // namespace qd::agent
