#include "agent/RealtimeWakeUp.h"

#include <QDate>
#include <QDateTime>
#include <QSocketNotifier>
#include <QTime>

#include <cstdint>

#include <sys/timerfd.h>
#include <unistd.h>

namespace qd::agent {
namespace {

// With no moment asked for, the timer still runs far ahead, since only a
// running timer hears that the clock was set.
constexpr qint64 FarAheadSeconds = 365LL * 86400;

qint64 secondsSinceUnixEpoch(Date localMoment)
{
    const QDateTime local(QDate(localMoment.year(), int(localMoment.month()), int(localMoment.day())),
                          QTime(localMoment.hour(), localMoment.minute(), localMoment.second()));
    return local.toSecsSinceEpoch();
}

}  // namespace

RealtimeWakeUp::RealtimeWakeUp(QObject* parent)
    : WakeUp(parent), timer_(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (timer_ < 0)
        return;
    ready_ = new QSocketNotifier(qintptr(timer_), QSocketNotifier::Read, this);
    connect(ready_, &QSocketNotifier::activated, this, [this] {
        // Expired, or cancelled by a change of the clock (ECANCELED): both
        // are a reason to look again.
        std::uint64_t expirations = 0;
        [[maybe_unused]] const ssize_t got = ::read(timer_, &expirations, sizeof expirations);
        emit woke();
    });
}

RealtimeWakeUp::~RealtimeWakeUp()
{
    if (timer_ >= 0)
        ::close(timer_);
}

void RealtimeWakeUp::wakeAt(std::optional<Date> moment)
{
    if (timer_ < 0)
        return;
    itimerspec when{};
    when.it_value.tv_sec = time_t(moment ? secondsSinceUnixEpoch(*moment)
                                         : QDateTime::currentSecsSinceEpoch() + FarAheadSeconds);
    timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
}

}  // namespace qd::agent
