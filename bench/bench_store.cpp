// Times the store's reads on the calendar of a heavy user (HeavyCalendar.h).
#include "BenchmarkStart.h"
#include "calendar/WeekLines.h"
#include "search/EntrySearch.h"
#include "store/Connection.h"
#include "store/Queries.h"
#include "store/Recordset.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace qd;
using namespace qd::store;
using bench::AbsentText;
using bench::FirstDay;
using bench::HeavyCalendar;
using bench::Years;

// Visits every day (month) before repeating, in large steps, so consecutive
// iterations never read neighbouring rows.
Date dayOf(const HeavyCalendar& calendar, std::int64_t iteration)
{
    return FirstDay.addDays(iteration * 7919 % calendar.dayCount());
}
Date monthOf(std::int64_t iteration)
{
    return FirstDay.addMonths(int(iteration * 7 % (12 * Years)));
}

void rowsPerIteration(benchmark::State& state, std::int64_t rows)
{
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// What the day view reads whenever the displayed date changes.
void dayQueries(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0, rows = 0;
    for (auto _ : state) {
        const Date day = dayOf(calendar, iteration++);
        Recordset<Appointment> appointments(calendar.db(), queries::appointmentsOnDay(day));
        Recordset<ToDoItem> toDos(calendar.db(), queries::toDosOnDay(day));
        rows += appointments.recordCount() + toDos.recordCount();
    }
    rowsPerIteration(state, rows);
}

// What the month view reads for one month.
void monthQueries(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0, rows = 0;
    for (auto _ : state) {
        const Date first = monthOf(iteration++);
        const Date end = first.addMonths(1);
        Recordset<Appointment> appointments(calendar.db(), queries::appointmentsFromUntil(first, end));
        Recordset<ToDoItem> toDos(calendar.db(), queries::toDosFromUntil(first, end));
        rows += appointments.recordCount() + toDos.recordCount();
    }
    rowsPerIteration(state, rows);
}

// What the week view reads and writes into its lists for one week of
// appointments: one statement for the seven days, each row made a line.
void weekLines(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0, rows = 0;
    for (auto _ : state) {
        const Date monday = dayOf(calendar, iteration++);
        for (const auto& day : calendar::weekLines(calendar.db(), monday, true))
            rows += std::int64_t(day.size());
    }
    rowsPerIteration(state, rows);
}

// The search window's searches, as findHits runs them; `rows` is the hits.
void searchFor(benchmark::State& state, HeavyCalendar& calendar, const search::SearchRequest& request,
               std::size_t expectedHits)
{
    std::int64_t rows = 0;
    for (auto _ : state) {
        const auto hits = search::findHits(calendar.db(), request);
        if (hits.size() != expectedHits)
            state.SkipWithError("the search found another number of hits");
        rows += std::int64_t(hits.size());
    }
    rowsPerIteration(state, rows);
}

// The slowest: details of every entry of one kind over all dates, and no
// match, so every candidate is read and tested.
void searchWithoutMatch(benchmark::State& state, HeavyCalendar& calendar, search::SearchBox box)
{
    searchFor(state, calendar, {box, AbsentText, false, std::nullopt, std::nullopt}, 0);
}

// "*" over all dates: every entry is a hit, and the search stops at the 255th.
void searchStoppingAt255(benchmark::State& state, HeavyCalendar& calendar)
{
    searchFor(state, calendar, {search::SearchBox::AppointmentText, QStringLiteral("*"), false, std::nullopt,
                                std::nullopt},
              search::SearchHitLimit);
}

// The window's own range, a day to a month later, for a word of many titles;
// a different month each iteration.
void searchOneMonth(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0, rows = 0;
    for (auto _ : state) {
        const Date first = monthOf(iteration++);
        const auto hits = search::findHits(
            calendar.db(), {search::SearchBox::AppointmentText, QStringLiteral("dentist"), false, first,
                            first.addMonths(1)});
        rows += std::int64_t(hits.size());
    }
    rowsPerIteration(state, rows);
}

// The anchor of the worst search: raw SQLite scanning the same table with
// its own LIKE, which knows letter case in ASCII only, for the same text.
void anchorLikeScan(benchmark::State& state, HeavyCalendar& calendar, const char* table)
{
    SQLite::Statement scan(store::Connection::of(calendar.db()), std::string("SELECT count(*) FROM ") + table
                                                    + " NOT INDEXED WHERE Details = -1 AND Memo LIKE ?");
    scan.bind(1, "%" + AbsentText.toStdString() + "%");
    for (auto _ : state) {
        scan.reset();
        scan.executeStep();
        if (scan.getColumn(0).getInt() != 0)
            state.SkipWithError("the scan found a hit");
    }
}

// The anchor of the search that stops at 255: raw SQLite reading the first
// 255 appointments by time, every column.
void anchorFirstByTime(benchmark::State& state, HeavyCalendar& calendar)
{
    SQLite::Statement first(store::Connection::of(calendar.db()), "SELECT * FROM Appointments ORDER BY Time LIMIT 255");
    std::int64_t rows = 0;
    for (auto _ : state) {
        first.reset();
        while (first.executeStep()) {
            for (int column = 0; column < first.getColumnCount(); ++column)
                benchmark::DoNotOptimize(first.getColumn(column).getText());
            ++rows;
        }
    }
    rowsPerIteration(state, rows);
}

// Opening the calendar as the start-up does: the header, one read-write
// connection, the check of every table's columns, the settings row and
// every page (quick_check).
void openAndCheck(benchmark::State& state, HeavyCalendar& calendar)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Database::open(calendar.path()));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<HeavyCalendar> heavy = bench::startBenchmarks(argc, argv);
    if (!heavy)
        return 1;
    HeavyCalendar& calendar = *heavy;

    benchmark::RegisterBenchmark("DayQueries", [&](benchmark::State& s) { dayQueries(s, calendar); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MonthQueries", [&](benchmark::State& s) { monthQueries(s, calendar); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WeekLines", [&](benchmark::State& s) { weekLines(s, calendar); })
        ->Unit(benchmark::kMicrosecond);
    std::fputs("Building it once more with its rows out of date order...\n", stderr);
    HeavyCalendar shuffled(bench::RowOrder::Shuffled);
    benchmark::AddCustomContext("shuffled calendar", shuffled.summary());
    for (auto [order, file] : {std::pair{"date_order", &calendar}, std::pair{"shuffled", &shuffled}}) {
        const std::string suffix = std::string("/") + order;
        benchmark::RegisterBenchmark(("SearchWithoutMatch/appointment_details" + suffix).c_str(),
                                     [file](benchmark::State& s) {
                                         searchWithoutMatch(s, *file, search::SearchBox::AppointmentDetails);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchWithoutMatch/todo_details" + suffix).c_str(),
                                     [file](benchmark::State& s) {
                                         searchWithoutMatch(s, *file, search::SearchBox::ToDoDetails);
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchWithoutMatch/anchor_raw_like_scan_appointments" + suffix).c_str(),
                                     [file](benchmark::State& s) { anchorLikeScan(s, *file, "Appointments"); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchWithoutMatch/anchor_raw_like_scan_todos" + suffix).c_str(),
                                     [file](benchmark::State& s) { anchorLikeScan(s, *file, "ToDo"); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchStoppingAt255" + suffix).c_str(),
                                     [file](benchmark::State& s) { searchStoppingAt255(s, *file); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchStoppingAt255/anchor_raw_time_order" + suffix).c_str(),
                                     [file](benchmark::State& s) { anchorFirstByTime(s, *file); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("SearchOneMonth" + suffix).c_str(),
                                     [file](benchmark::State& s) { searchOneMonth(s, *file); })
            ->Unit(benchmark::kMicrosecond);
    }

    benchmark::RegisterBenchmark("OpenAndCheck", [&](benchmark::State& s) { openAndCheck(s, calendar); })
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
