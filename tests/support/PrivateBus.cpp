/*
 * Writes a bus configuration into a temporary folder, starts dbus-daemon on it and reads back the
 * address it prints. The constructor does not throw: a failed step leaves the address empty and
 * puts the reason in problem_. The destructor ends the daemon before the members, and with them
 * its folder, go away.
 */
#include "support/PrivateBus.h"

#include <QFile>
#include <QStandardPaths>

namespace qd::test {

// Its policy must allow receiving as well as sending, or not even the bus's
// answer to a new connection arrives.
PrivateBus::PrivateBus()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        problem_ = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    QFile config(folder_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) {
        problem_ = QStringLiteral("no folder for the bus");
        return;
    }
    config.write(QStringLiteral("<busconfig>\n"
                                "  <type>session</type>\n"
                                "  <listen>unix:path=%1</listen>\n"
                                "  <policy context=\"default\">\n"
                                "    <allow send_destination=\"*\"/>\n"
                                "    <allow receive_sender=\"*\"/>\n"
                                "    <allow own=\"*\"/>\n"
                                "  </policy>\n"
                                "</busconfig>\n")
                     .arg(folder_.filePath(QStringLiteral("bus")))
                     .toUtf8());
    // Closing flushes the text to disk; the daemon reads the file by name.
    config.close();
    // With --nofork the daemon stays the process QProcess started, so terminate() and kill() reach
    // it.
    daemon_.start(program, {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                            QStringLiteral("--config-file=") + config.fileName()});
    // The daemon prints its address once it listens.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
    }
    // The wait also ends after 10 seconds without output or when the daemon exits; no line is then
    // there to read, and the address stays empty.
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty())
        problem_ = QStringLiteral("dbus-daemon did not start: ")
                   + QString::fromLocal8Bit(daemon_.readAllStandardError()).trimmed();
}

PrivateBus::~PrivateBus()
{
    if (daemon_.state() == QProcess::NotRunning)
        return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000))
        daemon_.kill();
}

}  // namespace qd::test
