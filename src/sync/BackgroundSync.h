// The program's sync: the engine runs on a thread of its own, with its own
// connection to the calendar file (the two share it through SQLite's
// locking, the engine writing in short transactions). It syncs when asked,
// every few minutes, and a little while after the calendar's entries were
// last written, so that a run of quick edits goes out in one sync.
#pragma once

#include "platform/CalendarSync.h"

namespace qd::sync {

struct SyncTiming {
    int watchMs = 1000;           // how often the count of writes to the entries is looked at
    int quietMs = 3000;           // how long the entries stay unchanged before a sync
    int everyMs = 5 * 60 * 1000;  // a sync at least this often, for what changed on the server
    int requestTimeoutMs = 30000; // the longest silence of one request to the server
};

class BackgroundSyncs : public platform::CalendarSyncs {
public:
    explicit BackgroundSyncs(SyncTiming timing = {}) : timing_(timing) {}
    std::unique_ptr<platform::CalendarSync> forCalendar(const QString& path) override;
    QFuture<platform::FoundCalendars> findCalendars(const QString& address, const QString& user,
                                                    const QString& password) override;
    QString keepPassword(const QString& calendarUrl, const QString& user, const QString& password) override;

private:
    SyncTiming timing_;
};

}  // namespace qd::sync
