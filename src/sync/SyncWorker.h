// The half of the program's sync that lives on the sync's thread: it opens
// its own connection to the calendar, watches the count of writes to the
// entries (kept by the file's triggers, so that every window's change, and
// another program's, is seen) and runs the engine.
#pragma once

#include "platform/CalendarSync.h"
#include "sync/BackgroundSync.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace qd::store {
class Database;
}

namespace qd::sync {

class SyncWorker : public QObject {
    Q_OBJECT
public:
    SyncWorker(const QString& path, SyncTiming timing, Date today);
    ~SyncWorker() override;

    // On the sync's thread: opens the calendar and starts watching it.
    void begin();
    void syncNow(Date today);
    // One more sync, then the thread's event loop ends.
    void syncAndStop(Date today);

signals:
    void synced(const qd::platform::SyncOutcome& outcome);

private:
    void lookForChanges();
    platform::SyncOutcome runSync();

    QString path_;
    SyncTiming timing_;
    Date today_;                  // as the program last gave it
    std::unique_ptr<store::Database> db_;
    QTimer watch_;
    QTimer quiet_;
    QTimer every_;
    // The count of writes at the start of the last sync, or when last
    // looked at: any write after it, the sync's own included, leads to
    // another sync once the entries are quiet, which finds nothing more
    // when it was only the sync's.
    std::int64_t seen_ = -1;
};

}  // namespace qd::sync
