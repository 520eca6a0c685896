/*
 * Keeps the watched paths in step with the latest request and merges bursts of file system signals
 * into one changed(). A missing file is skipped and a missing folder replaced by an ancestor, so
 * watch() must be called again after a change to reach paths created since.
 */
#include "agent/CalendarWatch.h"

#include <QFileInfo>
#include <QSet>

namespace qd::agent {
namespace {

constexpr int SettleMs = 200;

// A folder not made yet (before Quillday's first start) is watched through
// the nearest folder above it that is there.
QString nearestFolder(QString folder)
{
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

}  // namespace

CalendarWatch::CalendarWatch(QObject* parent)
    : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &CalendarWatch::changed);
    // start() on a running timer begins its interval again: signals at 0, 150 and 300 ms give one
    // changed() at 500 ms.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
}

void CalendarWatch::watch(const QStringList& files, const QStringList& folders)
{
    QSet<QString> wanted;
    for (const QString& file : files)
        if (QFileInfo::exists(file))
            wanted.insert(file);
    for (const QString& folder : folders)
        wanted.insert(nearestFolder(folder));
    // Qt drops a deleted file from these lists, so one put in its place is added again.
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : watched)
        if (!wanted.contains(path))
            watcher_.removePath(path);
    for (const QString& path : wanted)
        if (!watched.contains(path))
            watcher_.addPath(path);
}

}  // namespace qd::agent
