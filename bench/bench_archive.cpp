// Times the archive of the heavy user's calendar (HeavyCalendar.h): the
// archive written with the entries of 24 of the 25 years, then those
// entries deleted from the calendar, as Proceed in the archive window does.
#include "BenchmarkStart.h"
#include "store/Archive.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

using namespace qd;
using namespace qd::store;

constexpr Date CutOff = Date::fromYmd(2025, 1, 1);

// Each iteration works on a fresh copy of the calendar, made outside the timing.
void archiveAndDelete(benchmark::State& state, bench::HeavyCalendar& calendar)
{
    double writeSeconds = 0, deleteSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Quillday.mdb"));
        copyClosedFile(calendar.path(), path);
        auto open = Database::open(path);
        const QString archive = folder.filePath(QStringLiteral("QuilldayArchive.mdb"));
        state.ResumeTiming();

        QElapsedTimer step;
        step.start();
        writeArchive(*open, archive, CutOff, [] { return true; });
        writeSeconds += step.nsecsElapsed() / 1e9;
        step.restart();
        deleteArchivedEntries(*open, archive, CutOff, [] { return true; });
        deleteSeconds += step.nsecsElapsed() / 1e9;

        state.PauseTiming();
        open.reset();
        state.ResumeTiming();
    }
    state.counters["write_s"] = benchmark::Counter(writeSeconds, benchmark::Counter::kAvgIterations);
    state.counters["delete_s"] = benchmark::Counter(deleteSeconds, benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<bench::HeavyCalendar> heavy = bench::startBenchmarks(argc, argv);
    if (!heavy)
        return 1;
    bench::HeavyCalendar& calendar = *heavy;

    benchmark::RegisterBenchmark("ArchiveAndDelete24Of25Years",
                                 [&](benchmark::State& s) { archiveAndDelete(s, calendar); })
        ->Unit(benchmark::kSecond)
        ->Iterations(3)
        ->UseRealTime();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
