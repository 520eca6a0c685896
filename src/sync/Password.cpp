/*
 * Fetches the sync's password from the source the set-up names, stores one in the keyring, or asks
 * for it on the terminal. passwordFor() chooses the source, and checks the calendar file before it
 * runs a command from it. Both keyring paths build their key with keyringKey() and wait in
 * runJob(), so callers get a plain blocking call. Failures come out as exceptions, a refusing
 * keyring as its own type.
 */
#include "sync/Password.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace qd::sync {
namespace {

// A password command gets this long to answer.
constexpr int CommandTimeoutMs = 30000;

const QString KeyringService = QStringLiteral("Quillday sync");

// Reading and writing must use the same key. Another user name or calendar address means another
// keyring entry, so the password has to be stored again after either changes.
QString keyringKey(const store::SyncSetup& setup) { return setup.user + u'@' + setup.calendarUrl; }

// The command comes from the calendar file: one that another user owns or
// may change could name any command.
void checkCommandSource(const QString& calendarPath)
{
    const QFileInfo file(calendarPath);
    const QFile::Permissions othersWrite = QFile::WriteGroup | QFile::WriteOther;
    if (file.ownerId() != ::getuid() || (file.permissions() & othersWrite))
        throw PasswordUnavailable(QStringLiteral("the password command is not run: the calendar %1 belongs to another user or "
                                                 "others may change it. Run setup again on your own copy.")
                                      .arg(calendarPath));
}

// Turns the asynchronous job into a blocking call by running a local event loop; other events of
// the thread are handled meanwhile. The job lives on the caller's stack and is read after it
// finishes, so it must not delete itself.
template <class Job>
void runJob(Job& job)
{
    QEventLoop wait;
    QObject::connect(&job, &QKeychain::Job::finished, &wait, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    wait.exec();
}

}  // namespace

QString passwordFromCommand(const QString& command)
{
    QProcess process;
    // What the command writes to its error output goes to the user and stays out of the password.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!process.waitForFinished(CommandTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw PasswordUnavailable(QStringLiteral("the password command did not finish"));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw PasswordUnavailable(QStringLiteral("the password command failed (exit status %1)").arg(process.exitCode()));
    QString password = QString::fromUtf8(process.readAllStandardOutput());
    // Line ends alone are cut: "ab \r\n" gives "ab ", as a space may belong to the password.
    while (password.endsWith(u'\n') || password.endsWith(u'\r'))
        password.chop(1);
    return password;
}

QString passwordFor(const store::SyncSetup& setup, const QString& calendarPath)
{
    switch (setup.passwordSource) {
    case store::PasswordSource::None: return {};
    case store::PasswordSource::Command:
        // Must come before the command runs; it throws when the file fails the test.
        checkCommandSource(calendarPath);
        return passwordFromCommand(setup.passwordCommand);
    case store::PasswordSource::Keyring: {
        QKeychain::ReadPasswordJob job(KeyringService);
        job.setKey(keyringKey(setup));
        runJob(job);
        if (job.error() != QKeychain::NoError)
            throw KeyringUnavailable(
                QStringLiteral("the desktop keyring gave no password for %1 (%2)").arg(setup.user, job.errorString()));
        return job.textData();
    }
    }
    return {};
}

void keepInKeyring(const store::SyncSetup& setup, const QString& password)
{
    QKeychain::WritePasswordJob job(KeyringService);
    job.setKey(keyringKey(setup));
    job.setTextData(password);
    runJob(job);
    if (job.error() != QKeychain::NoError)
        throw KeyringUnavailable(QStringLiteral("no desktop keyring took the password (%1)").arg(job.errorString()));
}

QString askPassword(const QString& prompt)
{
    // The prompt goes to the error output, so it does not mix with what the program prints.
    std::cerr << prompt.toStdString() << std::flush;
    termios saved{};
    // Echo is touched only when the present settings could be read, since they have to be put back
    // afterwards.
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed, so the line is ended here.
        std::cerr << '\n';
    }
    return QString::fromStdString(line);
}

}  // namespace qd::sync
