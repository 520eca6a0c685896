// What the agent sleeps on between reminders: a wake-up at a moment of the
// computer's clock. The system's version also wakes when the clock is set
// or the machine resumes, so a jump over due reminders is seen at once; the
// tests drive their own.
#pragma once

#include "shared/Date.h"

#include <QObject>

#include <optional>

namespace qd::agent {

class WakeUp : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The next wake-up, replacing the one before; nothing: none, until the
    // clock is set.
    virtual void wakeAt(std::optional<Date> moment) = 0;

signals:
    void woke();
};

}  // namespace qd::agent
