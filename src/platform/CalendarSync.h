// The open calendar's sync with its CalDAV server, run away from the
// windows, so that the network never holds up the user. The program's own
// is the sync engine on a thread of its own (src/sync); where none is
// installed the calendar simply does not sync.
#pragma once

#include "shared/Date.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qd::platform {

struct SyncOutcome {
    bool completed = false;
    int pulled = 0;               // entries this sync added, changed or removed here
    QString summary;              // one line: what it did, or why it stopped
    QStringList conflicts;        // entries changed on both sides, each kept in both versions
};

class CalendarSync : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A sync starts now, or as soon as the one running ends. `today` is the
    // day recurring events are repeated around.
    virtual void syncNow(Date today) = 0;
    // A last sync, waited for at most `waitMs`; whatever it leaves undone
    // stays recorded in the file for the next sync, so nothing is lost.
    virtual void finish(Date today, int waitMs) = 0;

signals:
    void synced(const qd::platform::SyncOutcome& outcome);
};

struct ServerCalendar {
    QString url;
    QString name;
};

struct FoundCalendars {
    std::vector<ServerCalendar> calendars;
    QString failure;              // why none were found; empty when the server answered
};

class CalendarSyncs {
public:
    virtual ~CalendarSyncs() = default;
    // The sync of the calendar at `path`, already watching it for changes;
    // null when the calendar has no sync set up.
    virtual std::unique_ptr<CalendarSync> forCalendar(const QString& path) = 0;
    // The calendars behind a server's address (or the calendar the address
    // names), asked for away from the windows.
    virtual QFuture<FoundCalendars> findCalendars(const QString& address, const QString& user, const QString& password) = 0;
    // Keeps the password for `user` at the calendar `calendarUrl` in the
    // desktop keyring; the reason when no keyring takes it, else empty.
    virtual QString keepPassword(const QString& calendarUrl, const QString& user, const QString& password) = 0;
};

}  // namespace qd::platform
