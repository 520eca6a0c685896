// A session bus of the test's own (dbus-daemon --session with a config of
// its own): only the test's connections on it, no services started on
// demand, so the developer's desktop never sees the test's notifications.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace qd::test {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the bus could not be started; problem() says why.
    const QString& address() const { return address_; }
    const QString& problem() const { return problem_; }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QString problem_;
};

}  // namespace qd::test
