// What one sync did, for the standard output and for the status kept in the
// calendar file.
#pragma once

#include <QStringList>

namespace qd::sync {

struct SyncReport {
    int pulled = 0;               // entries added, changed or removed here
    int pushed = 0;               // objects written or deleted on the server
    int paired = 0;               // entries found on both sides at a first sync
    QStringList conflicts;        // changed on both sides: both versions kept
    QStringList refused;          // objects the server would not take, with its reason
    QStringList notFitting;       // entries whose object can no longer take their change
    QStringList noRoom;           // server entries with no free place here
    QStringList leftOut;          // what the calendar cannot hold of the server's objects
    QStringList later;            // changes left for the next sync, with why
    QString failure;              // why the sync stopped; empty when it completed

    bool completed() const { return failure.isEmpty(); }
    // Several lines: the counts, then each named entry.
    QString text() const;
    // One line, for the status.
    QString summary() const;
};

}  // namespace qd::sync
