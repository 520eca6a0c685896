/*
 * Judges who holds a calendar by the owner recorded in its lock file. calendarHeld only reads that
 * record, while the two take functions may remove the file and create their own. A record that
 * cannot be read blocks the calendar until unreadableAndOld finds it old enough.
 */
#include "store/CalendarLock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#include <signal.h>

namespace qd::store {
namespace {

// Long enough for a starting program to have written its lock.
constexpr qint64 UnreadableStaleAfterMs = 5000;

bool unreadableAndOld(const QLockFile& lock, const QString& lockPath)
{
    qint64 pid = 0;
    QString host, application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false;
    const QFileInfo file(lockPath);
    // A file written 4000 ms ago may still be getting its record; one of 6000 ms counts as left
    // behind.
    return file.exists() && file.lastModified().msecsTo(QDateTime::currentDateTime()) > UnreadableStaleAfterMs;
}

}  // namespace

QString resolvedCalendarPath(const QString& path)
{
    const QFileInfo calendar(path);
    // canonicalFilePath is empty for a missing file, so a calendar yet to be created goes by its
    // absolute path.
    return calendar.exists() ? calendar.canonicalFilePath() : calendar.absoluteFilePath();
}

std::unique_ptr<QLockFile> calendarLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(resolvedCalendarPath(path) + QStringLiteral(".lock"));
    // Only a lock whose program is gone is stale, however long it was held.
    lock->setStaleLockTime(0);
    return lock;
}

bool calendarHeld(const QString& path)
{
    const auto lock = calendarLock(path);
    if (!QFileInfo::exists(lock->fileName()))
        return false;
    qint64 pid = 0;
    QString host, application;
    if (!lock->getLockInfo(&pid, &host, &application))
        return !unreadableAndOld(*lock, lock->fileName());
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    // Signal 0 only tests that the process exists, and EPERM means it does but belongs to another
    // user. A pid of 0 would address this program's own process group and always seem alive.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

bool takeCalendarLock(QLockFile& lock)
{
    if (lock.tryLock())
        return true;
    if (lock.error() != QLockFile::LockFailedError || !unreadableAndOld(lock, lock.fileName()))
        return false;
    lock.removeStaleLockFile();
    return lock.tryLock();
}

QString otherComputerHolding(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application) || host.isEmpty() || host == QSysInfo::machineHostName())
        return {};
    return host;
}

bool takeCalendarLockFromOtherComputer(QLockFile& lock)
{
    // The record is read again because the lock may have changed hands since the user was asked; a
    // holder on this computer gets the ordinary rules.
    if (otherComputerHolding(lock).isEmpty())
        return takeCalendarLock(lock);
    lock.removeStaleLockFile();
    return lock.tryLock();
}

}  // namespace qd::store
