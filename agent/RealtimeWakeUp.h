// A wake-up on the computer's real-time clock (a Linux timerfd): it comes
// at the moment asked for even when the machine slept through it (a
// monotonic timer, as QTimer's, would come that much later), and at once
// when the clock is set (NTP, by hand).
#pragma once

#include "agent/WakeUp.h"

class QSocketNotifier;

namespace qd::agent {

class RealtimeWakeUp final : public WakeUp {
    Q_OBJECT
public:
    explicit RealtimeWakeUp(QObject* parent = nullptr);
    ~RealtimeWakeUp() override;
    void wakeAt(std::optional<Date> moment) override;

private:
    int timer_ = -1;
    QSocketNotifier* ready_ = nullptr;
};

}  // namespace qd::agent
