// The CalDAV sync (src/sync, quillday-sync) on parts of the heavy user's
// calendar against a local Radicale started for each run: the first sync
// beside vdirsyncer pushing the same objects from a folder of .ics files,
// and a sync with nothing changed or one change on each side beside the
// server's own answer to the request such a sync makes (README.md).
#include "BenchmarkStart.h"
#include "CalendarSlice.h"
#include "EntryFiles.h"
#include "LocalServer.h"
#include "VdirsyncerRun.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/SyncRecords.h"
#include "sync/CalDavServer.h"
#include "sync/CalendarCollection.h"
#include "sync/SyncEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace qd;
using bench::HeavyCalendar;
using test::CalDavServer;

constexpr int RequestTimeoutMs = 30 * 60 * 1000;

struct Slice {
    const char* name;
    int months;
    int rounds;           // of the interleaved first syncs, or the syncs timed after the first
};

Date sliceEnd(const Slice& slice) { return bench::FirstDay.addMonths(slice.months); }

// The slice in a folder of its own, set up to sync with `server`'s calendar.
QString calendarFor(HeavyCalendar& heavy, const Slice& slice, const QTemporaryDir& folder, const CalDavServer& server)
{
    const QString path = folder.filePath(QStringLiteral("Quillday.mdb"));
    bench::writeCalendarSlice(heavy.db(), bench::FirstDay, sliceEnd(slice), path);
    bench::setUpSync(path, server);
    return path;
}

// `quillday-sync now` in a process of its own, as vdirsyncer runs; its wall
// time in seconds, negative when it failed.
double quilldaySyncNow(const QString& calendar)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(QUILLDAY_SYNC_TOOL), {QStringLiteral("now"), calendar});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "quillday-sync now failed: %s\n", process.readAll().constData());
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Rounds of one first sync by each client, each to a fresh server, the
// order turning every round so that a shared machine's load falls on both
// alike.
void firstSyncs(benchmark::State& state, HeavyCalendar& heavy, const Slice& slice)
{
    QTemporaryDir files;
    QTemporaryDir sliceFolder;
    const QString slicePath = sliceFolder.filePath(QStringLiteral("Slice.mdb"));
    bench::writeCalendarSlice(heavy.db(), bench::FirstDay, sliceEnd(slice), slicePath);
    const int objects = bench::writeEntryFiles(*store::Database::open(slicePath), files.path());

    std::vector<double> quillday, vdirsyncer, ratios;
    int quilldayObjects = 0, vdirsyncerObjects = 0;
    for (auto _ : state) {
        for (int round = 0; round < slice.rounds; ++round) {
            double times[2] = {};
            for (int turn = 0; turn < 2; ++turn) {
                const bool ours = (turn + round) % 2 == 0;
                const auto server = bench::startedServer();
                if (!server)
                    return state.SkipWithError("Radicale did not start");
                if (ours) {
                    QTemporaryDir folder;
                    times[0] = quilldaySyncNow(calendarFor(heavy, slice, folder, *server));
                    quilldayObjects = bench::objectsOn(*server);
                } else {
                    bench::VdirsyncerRun anchor(files.path(), server->calendarUrl(), server->user(), server->password());
                    times[1] = anchor.sync();
                    vdirsyncerObjects = bench::objectsOn(*server);
                }
            }
            if (times[0] < 0 || times[1] < 0)
                return state.SkipWithError("a first sync failed");
            std::fprintf(stderr, "%s round %d: quillday-sync %.2f s, vdirsyncer %.2f s\n", slice.name, round + 1, times[0], times[1]);
            quillday.push_back(times[0]);
            vdirsyncer.push_back(times[1]);
            ratios.push_back(times[0] / times[1]);
        }
    }
    state.counters["entries"] = objects;
    state.counters["quillday_objects"] = quilldayObjects;
    state.counters["vdirsyncer_objects"] = vdirsyncerObjects;
    state.counters["quillday_median_s"] = median(quillday);
    state.counters["vdirsyncer_median_s"] = median(vdirsyncer);
    state.counters["quillday_to_vdirsyncer_median"] = median(ratios);
}

// One appointment of the slice renamed, a different one each time.
void renameAnAppointment(store::Database& db, int change)
{
    for (Date day = bench::FirstDay.addDays(change);; day = day.addDays(1)) {
        store::Recordset<store::Appointment> rows(db, store::queries::appointmentsOnDay(day));
        if (rows.rows().empty())
            continue;
        const store::Appointment row = rows.rows().front();
        store::findByFormLocation(rows, row.FormLocation);
        store::changeAppointment(rows, {QStringLiteral("Renamed %1").arg(change), row.additionaltimeperiods, row.Strikethru,
                                        row.Details ? row.Memo : QString()});
        return;
    }
}

// A new event on the server, as another device would add it, each on a
// day of its own after the heavy user's years, so that every one finds its
// slot free here.
bool addOnServer(sync::DavClient& client, const QUrl& calendar, int change)
{
    const QString uid = QStringLiteral("phone-%1@bench.quillday").arg(change);
    const Date on = bench::EmptyDay.addDays(change);
    const QString day = QStringLiteral("%1%2%3").arg(on.year()).arg(on.month(), 2, 10, QLatin1Char('0')).arg(on.day(), 2, 10, QLatin1Char('0'));
    const QByteArray text = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//phone//EN\r\nBEGIN:VEVENT\r\n"
                                           "UID:%1\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:%2T093000\r\n"
                                           "DTEND:%2T100000\r\nSUMMARY:From the phone %3\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                                .arg(uid, day).arg(change).toUtf8();
    return client
        .send("PUT", calendar.resolved(QUrl(uid + QStringLiteral(".ics"))), text,
              {{"If-None-Match", "*"}, {"Content-Type", "text/calendar; charset=utf-8"}})
        .ok();
}

enum class Resync { NothingChanged, OneChangeEachSide, AnchorServerAnswers };

// A server already holding the slice's entries and the slice's first sync
// with it, which pairs every entry with its object (timed once, as a
// counter); then each iteration one sync, or the anchor: the one request a
// sync with nothing changed makes (the calendar's ctag, which has not
// moved), through the sync's own client, and nothing else.
void resyncs(benchmark::State& state, HeavyCalendar& heavy, const Slice& slice, Resync kind)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quillday.mdb"));
    bench::writeCalendarSlice(heavy.db(), bench::FirstDay, sliceEnd(slice), path);
    bench::trimTrailingSpaces(path);
    const auto db = store::Database::open(path);
    const auto server = bench::serverHolding(*db);
    if (!server)
        return state.SkipWithError("Radicale did not start");
    bench::setUpSync(path, *server);
    const store::SyncSetup setup = *store::readSyncSetup(*db);
    const sync::SyncOptions options{RequestTimeoutMs, bench::FirstDay};
    QElapsedTimer firstSync;
    firstSync.start();
    const sync::SyncReport first = sync::syncNow(*db, setup, server->password(), options);
    if (!first.completed())
        return state.SkipWithError("the first sync failed");
    state.counters["first_sync_pairing_s"] = double(firstSync.nsecsElapsed()) / 1e9;
    state.counters["first_sync_paired"] = first.paired;
    state.counters["first_sync_pushed"] = first.pushed;
    state.counters["first_sync_pulled"] = first.pulled;
    sync::DavClient client({server->user(), server->password()}, {}, RequestTimeoutMs);
    sync::CalendarCollection collection(client, server->calendarUrl());

    std::vector<double> milliseconds;
    int change = 0, pulled = 0, pushed = 0;
    for (auto _ : state) {
        if (kind == Resync::OneChangeEachSide) {
            state.PauseTiming();
            renameAnAppointment(*db, change);
            if (!addOnServer(client, server->calendarUrl(), change))
                return state.SkipWithError("the server took no new event");
            ++change;
            state.ResumeTiming();
        }
        QElapsedTimer clock;
        clock.start();
        if (kind == Resync::AnchorServerAnswers) {
            if (collection.state(false).ctag != store::readSyncProgress(*db).ctag)
                return state.SkipWithError("the calendar's ctag moved");
        } else {
            const sync::SyncReport report = sync::syncNow(*db, setup, server->password(), options);
            if (!report.completed())
                return state.SkipWithError("a sync failed");
            pulled += report.pulled;
            pushed += report.pushed;
        }
        milliseconds.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"] = milliseconds[std::size_t(0.95 * double(milliseconds.size() - 1))];
    state.counters["objects"] = bench::objectsOn(*server);
    // What the timed syncs did in all: one change each way per sync, or none.
    state.counters["pulled"] = pulled;
    state.counters["pushed"] = pushed;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::unique_ptr<HeavyCalendar> heavy = bench::startBenchmarks(argc, argv);
    if (!heavy)
        return 1;
    HeavyCalendar& calendar = *heavy;

    // A new object costs Radicale a read of every object it holds, so a
    // first sync of n entries takes it time in n squared, whatever the
    // client (README.md): a month and a quarter finish in minutes.
    static const Slice firstSyncSlices[] = {{"month", 1, 5}, {"quarter", 3, 3}};
    for (const Slice& slice : firstSyncSlices)
        benchmark::RegisterBenchmark((std::string("FirstSync/") + slice.name + "/interleaved_with_vdirsyncer").c_str(),
                                     [&calendar, &slice](benchmark::State& s) { firstSyncs(s, calendar, slice); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    // Radicale's answer to a sync's first request reads every object it
    // holds; at 25 years it takes minutes (README.md).
    static const Slice resyncSlices[] = {{"month", 1, 30}, {"year", 12, 30}};
    for (const Slice& slice : resyncSlices) {
        const auto resync = [&](const char* name, Resync kind) {
            benchmark::RegisterBenchmark((std::string("Resync/") + slice.name + "/" + name).c_str(),
                                         [&calendar, &slice, kind](benchmark::State& s) { resyncs(s, calendar, slice, kind); })
                ->Iterations(slice.rounds)
                ->Unit(benchmark::kMillisecond);
        };
        resync("nothing_changed", Resync::NothingChanged);
        resync("nothing_changed/anchor_server_answers", Resync::AnchorServerAnswers);
        resync("one_change_each_side", Resync::OneChangeEachSide);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
