// Times quillday-ics on big files: the export of the heavy user's calendar
// (HeavyCalendar.h) and the import of 10,000 events into a blank calendar,
// by its library; and the program itself exporting the heavy calendar and
// importing that export into a blank calendar, with its peak memory.
#include "BenchmarkStart.h"
#include "ics/CalendarExport.h"
#include "ics/CalendarReading.h"
#include "ics/ImportReport.h"
#include "shared/Format.h"
#include "store/Connection.h"
#include "store/Entries.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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

// The export's anchor: raw SQLite reading every column of every row the
// export writes, in its order, and nothing more.
void anchorReadEveryRow(benchmark::State& state, bench::HeavyCalendar& calendar)
{
    SQLite::Database& db = store::Connection::of(calendar.db());
    std::int64_t bytes = 0;
    for (auto _ : state) {
        for (const char* table : {"Appointments", "ToDo"}) {
            SQLite::Statement rows(db, std::string("SELECT * FROM ") + table + " ORDER BY Time");
            while (rows.executeStep())
                for (int column = 0; column < rows.getColumnCount(); ++column)
                    bytes += rows.getColumn(column).getBytes();
        }
    }
    benchmark::DoNotOptimize(bytes);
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

// The program to time: this build's, or another one's named in
// QUILLDAY_ICS_TOOL (to hold an earlier build beside this one).
std::string icsTool()
{
    const char* other = std::getenv("QUILLDAY_ICS_TOOL");
    return other && *other ? other : QUILLDAY_ICS_TOOL;
}

struct ToolRun {
    double seconds = 0;
    double peakMiB = 0;    // the most resident memory the run took
    bool succeeded = false;
};

// The tool run in a process of its own, its output dropped; the peak
// memory is that process's alone.
ToolRun runTool(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::string tool = icsTool();
    argv.push_back(tool.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {double(clock.nsecsElapsed()) / 1e9, double(usage.ru_maxrss) / 1024,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

void reportRun(benchmark::State& state, const ToolRun& run)
{
    if (!run.succeeded)
        state.SkipWithError("quillday-ics failed");
    state.SetIterationTime(run.seconds);
    state.counters["peak_MiB"] = std::max(state.counters["peak_MiB"].value, run.peakMiB);
}

// `quillday-ics export` of the whole heavy calendar into a file.
void exportProgram(benchmark::State& state, bench::HeavyCalendar& calendar)
{
    const std::string out = (calendar.folder() + QStringLiteral("/program-export.ics")).toStdString();
    for (auto _ : state)
        reportRun(state, runTool({"export", calendar.path().toStdString(), out}));
}

// `quillday-ics import` of that export into a blank calendar, copied
// outside the timing: the whole of it (25 years and the two full days after
// them), or the export of its first `years` years, which shows whether the
// memory grows with the file.
void importProgram(benchmark::State& state, bench::HeavyCalendar& calendar, int years = 0)
{
    const QString exported = calendar.folder()
                             + (years == 0 ? QStringLiteral("/program-export.ics")
                                           : QStringLiteral("/program-export-%1.ics").arg(years));
    if (!QFile::exists(exported)) {
        std::vector<std::string> arguments{"export"};
        if (years > 0)
            arguments.insert(arguments.end(), {"--from", "1/1/2001", "--to", QStringLiteral("12/31/%1").arg(2000 + years).toStdString()});
        arguments.insert(arguments.end(), {calendar.path().toStdString(), exported.toStdString()});
        runTool(arguments);
    }
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Quillday.mdb"));
        QFile::copy(QStringLiteral(QUILLDAY_BLANK_TEMPLATE), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        reportRun(state, runTool({"import", "--from", "1/1/2001", "--to", "12/31/2025", exported.toStdString(),
                                  path.toStdString()}));
    }
    state.counters["MiB_read"] = double(QFile(exported).size()) / (1 << 20);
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
    benchmark::RegisterBenchmark("ExportHeavyCalendar/anchor_raw_read_every_row",
                                 [&](benchmark::State& s) { anchorReadEveryRow(s, calendar); })
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("ImportTenThousandEvents", importTenThousandEvents)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("ExportHeavyCalendar/program", [&](benchmark::State& s) { exportProgram(s, calendar); })
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("ImportHeavyCalendar/program", [&](benchmark::State& s) { importProgram(s, calendar); })
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
    for (const auto& [years, name] : {std::pair{1, "ImportHeavyCalendar/program/1_year"}, std::pair{5, "ImportHeavyCalendar/program/5_years"}})
        benchmark::RegisterBenchmark(name, [&calendar, years = years](benchmark::State& s) { importProgram(s, calendar, years); })
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
