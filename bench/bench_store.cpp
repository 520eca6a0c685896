// Times the store's reads on the calendar of a heavy user (HeavyCalendar.h).
#include "HeavyCalendar.h"
#include "calendar/WeekLines.h"
#include "store/Queries.h"
#include "store/Recordset.h"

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
// appointments: seven day queries, each row made a line.
void weekLines(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0, rows = 0;
    for (auto _ : state) {
        const Date monday = dayOf(calendar, iteration++);
        for (int day = 0; day < 7; ++day)
            rows += std::int64_t(calendar::dayLines(calendar.db(), monday.addDays(day), true).size());
    }
    rowsPerIteration(state, rows);
}

// The slowest search: details text of every appointment, and no match, so
// every candidate is read and tested.
void detailsSearchWithoutMatch(benchmark::State& state, HeavyCalendar& calendar)
{
    queries::SearchFilter filter;
    filter.withDetailsOnly = true;
    std::int64_t rows = 0;
    for (auto _ : state) {
        Recordset<Appointment> candidates(calendar.db(), queries::appointmentSearch(filter));
        const bool found = candidates.findFirst(
            [](const Appointment& row) { return row.Memo.contains(AbsentText, Qt::CaseInsensitive); });
        if (found)
            state.SkipWithError("the absent text was found");
        rows += candidates.recordCount();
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::fputs("Building the heavy user's calendar...\n", stderr);
    HeavyCalendar calendar;
    benchmark::AddCustomContext("calendar", calendar.summary());

    benchmark::RegisterBenchmark("DayQueries", [&](benchmark::State& s) { dayQueries(s, calendar); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MonthQueries", [&](benchmark::State& s) { monthQueries(s, calendar); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WeekLines", [&](benchmark::State& s) { weekLines(s, calendar); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DetailsSearchWithoutMatch",
                                 [&](benchmark::State& s) { detailsSearchWithoutMatch(s, calendar); })
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("OpenAndCheck", [&](benchmark::State& s) { openAndCheck(s, calendar); })
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
