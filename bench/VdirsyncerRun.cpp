/*
 * Runs the vdirsyncer command on a configuration of its own. The constructor writes that
 * configuration and runs discover, whose result decides whether sync() starts anything. Both
 * commands go through run(), which reports a failure and returns false. Configuration and status
 * share one temporary folder, removed with the object.
 */
#include "VdirsyncerRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

namespace qd::bench {

VdirsyncerRun::VdirsyncerRun(const QString& folder, const QUrl& calendar, const QString& user, const QString& password)
{
    // `collections = null`: each side is the one collection named, as the
    // sync's set-up names one calendar.
    const QString config = QStringLiteral("[general]\nstatus_path = \"%1\"\n\n"
                                          "[pair bench]\na = \"bench_folder\"\nb = \"bench_server\"\ncollections = null\n\n"
                                          "[storage bench_folder]\ntype = \"filesystem\"\npath = \"%2\"\nfileext = \".ics\"\n\n"
                                          "[storage bench_server]\ntype = \"caldav\"\nurl = \"%3\"\nusername = \"%4\"\npassword = \"%5\"\n")
                               .arg(dir_.filePath(QStringLiteral("status")), folder, calendar.toString(), user, password);
    QFile file(dir_.filePath(QStringLiteral("config")));
    if (file.open(QIODevice::WriteOnly))
        file.write(config.toUtf8());
    // Closing flushes the text to disk before the child process reads it.
    file.close();
    discovered_ = run({QStringLiteral("discover")});
}

double VdirsyncerRun::sync()
{
    if (!discovered_)
        return -1;
    // The time includes the process's start and exit; 2,500,000,000 ns return as 2.5.
    QElapsedTimer clock;
    clock.start();
    if (!run({QStringLiteral("sync")}))
        return -1;
    return double(clock.nsecsElapsed()) / 1e9;
}

bool VdirsyncerRun::run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VDIRSYNCER_CONFIG"), dir_.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(environment);
    // Joins both output streams, so the failure message below holds whatever the command printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("vdirsyncer"), QStringList{QStringLiteral("--verbosity"), QStringLiteral("WARNING")} + arguments);
    // The wait has no time limit. It also returns false when the program cannot be started, so
    // only a normal exit with code 0 passes.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "vdirsyncer %s failed: %s\n", qPrintable(arguments.join(u' ')), process.readAll().constData());
        return false;
    }
    return true;
}

}  // namespace qd::bench
