// Tells the agent that a calendar may have changed, through the file
// system's change notification rather than by looking again and again. The
// folder is watched as well as the file: SQLite writes beside the file (its
// journal), a program's lock comes and goes there, and a file put in the
// calendar's place is a new file the old watch does not see.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace qd::agent {

class CalendarWatch final : public QObject {
    Q_OBJECT
public:
    explicit CalendarWatch(QObject* parent = nullptr);

    // Watches these files and folders from now on, and nothing else; a file
    // not there yet is watched through its folder until it is, a folder
    // through the nearest one above it.
    void watch(const QStringList& files, const QStringList& folders);

signals:
    // A moment after the last change of a burst: one write of the calendar
    // changes the file, its journal and its folder several times.
    void changed();

private:
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

}  // namespace qd::agent
