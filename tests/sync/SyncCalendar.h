// A Quillday calendar for the sync tests: a fresh copy of the blank
// template, set up for the test's server, with short ways to add entries
// and to see what it holds.
#pragma once

#include "support/TestDatabase.h"
#include "sync/CalDavServer.h"
#include "sync/SyncEngine.h"

#include <QStringList>

#include <functional>

namespace qd::test {

// The day the sync tests live on; entries go in March 2027.
constexpr Date SyncToday = Date::fromYmd(2027, 3, 1);
constexpr Date March(unsigned day) { return Date::fromYmd(2027, 3, day); }

class SyncCalendar {
public:
    // Set up for `calendarUrl` (the server's own, or a proxy's in front of it).
    SyncCalendar(const CalDavServer& server, const QUrl& calendarUrl);
    explicit SyncCalendar(const CalDavServer& server) : SyncCalendar(server, server.calendarUrl()) {}

    store::Database& db() { return file_.db(); }
    TestDatabase& file() { return file_; }

    sync::SyncReport sync(int timeoutMs = 5000);
    // A sync that fetches and writes `batchSize` objects at a time and runs
    // `afterPullBatch` after each pulled batch is written.
    sync::SyncReport syncInBatches(int batchSize, const std::function<void()>& afterPullBatch, int timeoutMs = 5000);

    void addAppointment(Date day, int slot, const QString& title, int span = 0, const QString& details = {});
    void addToDo(Date day, int row, const QString& title);
    void addSpecialDay(int month, int day, const QString& title);
    void renameAppointment(Date day, int slot, const QString& title);
    void deleteAppointment(Date day, int slot);

    // "3/2/2027 9:00a Title" (with "+span" when it covers more slots, and
    // " [details]" when it has some), in time order.
    QStringList appointments();
    // "3/2/2027 row 1 Title"
    QStringList toDos();
    // "7/4 Title"
    QStringList specialDays();
    QString detailsAt(Date day, int slot);

private:
    const CalDavServer& server_;
    TestDatabase file_;
};

}  // namespace qd::test
