#include "LocalServer.h"

#include "EntryFiles.h"
#include "store/Database.h"
#include "store/SyncRecords.h"
#include "sync/CalendarCollection.h"

#include <QDir>

#include <cstdio>

namespace qd::bench {
namespace {

// Requests on a large calendar take Radicale long.
constexpr int ReadTimeoutMs = 30 * 60 * 1000;

// The server keeps its objects in memory-backed storage where there is
// one: the disk's flushes are not what is compared, and a shared machine's
// disk load would swing them.
QString serverParent()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QString();
}

}  // namespace

std::unique_ptr<test::CalDavServer> startedServer()
{
    auto server = std::make_unique<test::CalDavServer>(test::CalDavServer::Kind::Radicale, false, serverParent());
    if (!server->start()) {
        std::fprintf(stderr, "Radicale did not start: %s\n", qPrintable(server->error()));
        return nullptr;
    }
    return server;
}

std::unique_ptr<test::CalDavServer> serverHolding(store::Database& calendar)
{
    auto server = startedServer();
    if (!server)
        return nullptr;
    writeEntryFiles(calendar, server->calendarFolder());
    sync::DavClient client({server->user(), server->password()}, {}, ReadTimeoutMs);
    sync::CalendarCollection collection(client, server->calendarUrl());
    // The calendar's sync token reads every object once (a listing would
    // check each name against the whole folder: minutes at 25 years).
    try {
        collection.state(true);
    } catch (const sync::ServerFailure& failure) {
        std::fprintf(stderr, "Radicale did not read its calendar: %s\n", qPrintable(failure.reason()));
        return nullptr;
    }
    return server;
}

int objectsOn(const test::CalDavServer& server)
{
    return int(QDir(server.calendarFolder()).entryList({QStringLiteral("*.ics")}, QDir::Files).size());
}

void setUpSync(const QString& path, const test::CalDavServer& server)
{
    store::SyncSetup setup;
    setup.serverUrl = setup.calendarUrl = server.calendarUrl().toString();
    setup.calendarName = QStringLiteral("calendar");
    setup.user = server.user();
    setup.passwordSource = store::PasswordSource::Command;
    setup.passwordCommand = QStringLiteral("echo ") + server.password();
    store::writeSyncSetup(*store::Database::open(path), setup);
}

}  // namespace qd::bench
