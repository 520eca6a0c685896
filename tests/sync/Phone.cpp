/*
 * Starts the script anew for each operation, with the calendar's address, user and password ahead
 * of the operation's own arguments, and blocks until it ends. Nothing is kept between calls, so
 * every answer comes from a fresh run.
 */
#include "sync/Phone.h"

#include <QProcess>
#include <QtDebug>

namespace qd::test {

QByteArray Phone::run(const QStringList& arguments, const QByteArray& input, bool* ok)
{
    QProcess script;
    script.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(QUILLDAY_SYNC_PHONE), server_.calendarUrl().toString(), server_.user(),
                             server_.password()}
                     + arguments);
    script.write(input);
    // Ends the script's standard input, so that a read to the end of it returns.
    script.closeWriteChannel();
    const bool finished = script.waitForFinished(20000);
    // An exit code means something only after a normal exit, so a time-out and a crash are ruled
    // out first.
    const bool succeeded = finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
    if (!succeeded)
        qWarning().noquote() << "phone.py" << arguments.join(u' ') << "failed:" << script.readAllStandardError();
    if (ok)
        *ok = succeeded;
    return script.readAllStandardOutput();
}

bool Phone::put(const QByteArray& object)
{
    bool ok = false;
    run({QStringLiteral("put")}, object, &ok);
    return ok;
}

QByteArray Phone::get(const QString& uid) { return run({QStringLiteral("get"), uid}); }

bool Phone::rename(const QString& uid, const QString& summary)
{
    bool ok = false;
    run({QStringLiteral("rename"), uid, summary}, {}, &ok);
    return ok;
}

bool Phone::remove(const QString& uid)
{
    bool ok = false;
    run({QStringLiteral("delete"), uid}, {}, &ok);
    return ok;
}

QStringList Phone::list() { return QString::fromUtf8(run({QStringLiteral("list")})).split(u'\n', Qt::SkipEmptyParts); }

QStringList Phone::titles()
{
    QStringList titles;
    // Takes everything after the first tab, so a title that holds a tab stays whole.
    for (const QString& line : list())
        titles << line.section(u'\t', 1);
    titles.sort();
    return titles;
}

}  // namespace qd::test
