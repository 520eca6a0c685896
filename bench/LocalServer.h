// The local CalDAV server of the sync's benchmarks: a Radicale started as
// the sync's tests start theirs, empty or already holding a calendar's
// entries, and calendars set up to sync with it.
#pragma once

#include "sync/CalDavServer.h"

#include <memory>

namespace qd::store {
class Database;
}

namespace qd::bench {

// Null when it did not start (it has said why on standard error).
std::unique_ptr<test::CalDavServer> startedServer();

// A server whose calendar holds every entry of `calendar` as an object of
// its own, written straight into its storage (as many PUTs would take
// Radicale hours) and read once, so that its caches are built.
std::unique_ptr<test::CalDavServer> serverHolding(store::Database& calendar);

// The objects the server holds.
int objectsOn(const test::CalDavServer& server);

// Sets the calendar at `path` up to sync with the server's calendar; the
// password comes from a command, as a script's set-up would have it.
void setUpSync(const QString& path, const test::CalDavServer& server);

}  // namespace qd::bench
