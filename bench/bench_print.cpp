// Times the range print of one whole year of the heavy user's calendar
// (HeavyCalendar.h), read from the file and laid out into a PDF file by the
// program's own Qt printer, main lines only and with details.
#include "BenchmarkStart.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/SystemClock.h"
#include "printing/RangeListing.h"

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace qd;
using bench::HeavyCalendar;

// The printer tells where each PDF went; nobody is there to read it.
class SilentDialogs final : public platform::Dialogs {
public:
    platform::Answer message(const QString&, const QString&, platform::Buttons, platform::Icon) override
    {
        // Answers at once, so a message raised while printing can't hold up a timed iteration
        // waiting for a click.
        return platform::Answer::OK;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// Each iteration reads the year from the database and lays it out again, so the time covers both
// steps. `details` is the only thing that differs between the two registered benchmarks.
void yearListing(benchmark::State& state, HeavyCalendar& calendar, bool details)
{
    QTemporaryDir folder;
    SilentDialogs dialogs;
    platform::SystemClock clock;
    // The lambda refers to `folder`, and the printer is handed `dialogs` and `clock`, so all three
    // are declared first and outlive it.
    platform::QtPrinter printer(dialogs, clock, [&] { return folder.path(); });
    printing::RangeRequest request;
    request.first = Date::fromYmd(2013, 1, 1);
    request.last = Date::fromYmd(2013, 12, 31);
    request.details = details;
    std::int64_t entries = 0;
    for (auto _ : state) {
        const printing::RangeEntries read = printing::readRange(calendar.db(), request);
        if (printing::PrintRangeListing(printer, QStringLiteral("Pat"), request, read)
            != printing::ListingOutcome::Printed)
            state.SkipWithError("the PDF was not made");
        // Overwritten rather than summed: every iteration reads the same year, so the counter
        // shows the entries of one listing.
        entries = std::int64_t(read.appointments.size() + read.toDos.size());
        // Deleting the PDFs is kept off the clock, and the folder doesn't fill up as iterations
        // repeat.
        state.PauseTiming();
        for (const QString& pdf : QDir(folder.path()).entryList({QStringLiteral("*.pdf")}))
            QFile::remove(QDir(folder.path()).filePath(pdf));
        state.ResumeTiming();
    }
    state.counters["entries"] = double(entries);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin when constructed.
    bench::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    // Checked before the calendar is prepared, so a machine with a default printer stops early
    // with exit code 1.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        std::fputs("A printer is installed: the listing would go to it, not to a PDF file.\n", stderr);
        return 1;
    }
    const std::unique_ptr<HeavyCalendar> heavy = bench::startBenchmarks(argc, argv);
    if (!heavy)
        return 1;
    HeavyCalendar& calendar = *heavy;

    // Registering only stores the lambda. It runs inside RunSpecifiedBenchmarks, while `heavy`,
    // which owns the captured calendar, is still alive in main.
    benchmark::RegisterBenchmark("RangePrint/one_year_main_lines",
                                 [&](benchmark::State& s) { yearListing(s, calendar, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RangePrint/one_year_with_details",
                                 [&](benchmark::State& s) { yearListing(s, calendar, true); })
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
