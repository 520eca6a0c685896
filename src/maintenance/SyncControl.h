// What the sync's set-up window asks of the open calendar's running sync,
// which the main window keeps.
#pragma once

#include <QStringList>

namespace qd::maintenance {

class SyncControl {
public:
    virtual ~SyncControl() = default;
    // One sync now, or as soon as the running one ends.
    virtual void syncNow() = 0;
    // The running sync, if any, ends at once (before its state is forgotten).
    virtual void stop() = 0;
    // The set-up in the file changed: the sync follows it (or ends, without one).
    virtual void followSetUp() = 0;
    // The conflicts the syncs kept since the calendar was opened, oldest first.
    virtual QStringList conflicts() const = 0;
};

}  // namespace qd::maintenance
