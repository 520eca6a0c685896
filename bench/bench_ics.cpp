// Times quillday-ics on big files: the export of the heavy user's calendar
// (HeavyCalendar.h) and the import of 10,000 events into a blank calendar.
#include "BenchmarkStart.h"
#include "ics/CalendarExport.h"
#include "ics/CalendarReading.h"
#include "ics/ImportReport.h"
#include "shared/Format.h"
#include "store/Entries.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qd;

constexpr int ImportedEvents = 10000;
const ics::DateRange AnyYear{Date::fromYmd(2027, 1, 1), Date::fromYmd(2030, 12, 31)};

// Ten events a day in different slots, a third with details, half an hour to
// two hours long, some in UTC, as a calendar program would write them.
QByteArray eventsFile(int count)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n";
    for (int i = 0; i < count; ++i) {
        const Date start = store::slotStart(Date::fromYmd(2027, 1, 1).addDays(i / 10), 2 * (i % 10) + i % 2);
        const Date end = start.addMinutes(30 * (1 + i % 4));
        const char* utc = i % 5 == 0 ? "Z" : "";
        text += QStringLiteral("BEGIN:VEVENT\r\nUID:%1@bench\r\nDTSTAMP:20270101T000000Z\r\n"
                               "DTSTART:%2T%3%4\r\nDTEND:%5T%6%4\r\nSUMMARY:Event number %1\\, with a title\r\n")
                    .arg(i)
                    .arg(Format(start, u"yyyymmdd"), Format(start, u"hhnnss"), QLatin1String(utc),
                         Format(end, u"yyyymmdd"), Format(end, u"hhnnss"))
                    .toUtf8();
        if (i % 3 == 0)
            text += "DESCRIPTION:Some details about the event that run long enough to need fold\r\n ing at least once.\r\n";
        text += "END:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

void exportHeavyCalendar(benchmark::State& state, bench::HeavyCalendar& calendar)
{
    const QString path = calendar.folder() + QStringLiteral("/export.ics");
    for (auto _ : state) {
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        ics::exportCalendar(calendar.db(), {}, out);
        if (!out.commit())
            state.SkipWithError("the export could not be written");
    }
    state.counters["MiB"] = double(QFile(path).size()) / (1 << 20);
}

// Parsing, placing and writing in one transaction, and the report: all the
// user waits for after starting the import.
void importTenThousandEvents(benchmark::State& state)
{
    const QByteArray text = eventsFile(ImportedEvents);
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Quillday.mdb"));
        QFile::copy(QStringLiteral(QUILLDAY_BLANK_TEMPLATE), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        state.ResumeTiming();

        const auto db = store::Database::open(path);
        const ics::ReadCalendar read = ics::readCalendar(text, AnyYear, AnyYear.first);
        const store::BatchOutcome outcome = store::addEntries(*db, read.batch, store::BatchMode::Write);
        benchmark::DoNotOptimize(ics::importReport(read, outcome, AnyYear, store::BatchMode::Write));
        imported = int(std::count(outcome.appointments.begin(), outcome.appointments.end(), store::Placement::Added));
    }
    if (imported != ImportedEvents)
        state.SkipWithError("not every event was imported");
    state.counters["MiB"] = double(text.size()) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<bench::HeavyCalendar> heavy = bench::startBenchmarks(argc, argv);
    if (!heavy)
        return 1;
    bench::HeavyCalendar& calendar = *heavy;

    benchmark::RegisterBenchmark("ExportHeavyCalendar", [&](benchmark::State& s) { exportHeavyCalendar(s, calendar); })
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("ImportTenThousandEvents", importTenThousandEvents)
        ->Unit(benchmark::kMillisecond)->Iterations(3);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
