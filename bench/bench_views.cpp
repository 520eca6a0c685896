// The month and year views on the heavy user's calendar (HeavyCalendar.h):
// their marks read from the store, and the windows opened or stepped to
// another month or year, painted. Beside them, as anchors, the marks read
// the way the views were first written: every row of the month (year) in
// two recordsets, then a search per day (per month) in them.
#include "BenchmarkStart.h"
#include "FirstPaint.h"
#include "PlainViewWindows.h"
#include "calendar/frmMonth.h"
#include "calendar/frmYear.h"
#include "platform/qt/QtServices.h"
#include "shared/ProgramVariables.h"
#include "shared/WidgetLook.h"
#include "store/EntryDays.h"
#include "store/Queries.h"
#include "store/Recordset.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace qd;
using bench::FirstDay;
using bench::HeavyCalendar;
using bench::Years;

// A different month (year) each iteration, in large steps through the 25 years.
Date monthOf(std::int64_t iteration)
{
    return FirstDay.addMonths(int(iteration * 7 % (12 * Years)));
}
int yearOf(std::int64_t iteration)
{
    return FirstDay.year() + int(iteration * 7 % Years);
}

store::OpenCalendar sourceOf(HeavyCalendar& calendar)
{
    return [&calendar] { return &calendar.db(); };
}

// The month view's marks: the days of the month with entries, one statement.
void monthMarks(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0;
    for (auto _ : state) {
        const Date first = monthOf(iteration++);
        benchmark::DoNotOptimize(store::daysWithEntries(calendar.db(), first, first.addMonths(1)));
    }
}

// Anchor: both tables' rows of the month, then a search for each day in each.
void monthMarksByRows(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0;
    for (auto _ : state) {
        const Date first = monthOf(iteration++);
        const Date end = first.addMonths(1);
        store::Recordset<store::Appointment> appointments(calendar.db(), store::queries::appointmentsFromUntil(first, end));
        store::Recordset<store::ToDoItem> toDos(calendar.db(), store::queries::toDosFromUntil(first, end));
        int marked = 0;
        for (Date day = first; day < end; day = day.addDays(1)) {
            const std::int64_t whole = day.wholeDay();
            const bool appointment = appointments.findFirst([whole](const auto& row) { return row.date.wholeDay() == whole; });
            const bool toDo = toDos.findFirst([whole](const auto& row) { return row.date.wholeDay() == whole; });
            marked += appointment || toDo;
        }
        benchmark::DoNotOptimize(marked);
    }
}

// The year view's marks: an existence check per month, one statement.
void yearMarks(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store::monthsWithEntries(calendar.db(), yearOf(iteration++)));
    }
}

// Anchor: every row of each month read into a recordset, per kind.
void yearMarksByRows(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0;
    for (auto _ : state) {
        const int year = yearOf(iteration++);
        int marked = 0;
        for (unsigned month = 1; month <= 12; ++month) {
            const Date first = Date::fromYmd(year, month, 1);
            const Date last = first.addMonths(1).addDays(-1);
            store::Recordset<store::Appointment> appointments(calendar.db(), store::queries::appointmentsFromThrough(first, last));
            store::Recordset<store::ToDoItem> toDos(calendar.db(), store::queries::toDosFromThrough(first, last));
            marked += appointments.recordCount() > 0 || toDos.recordCount() > 0;
        }
        benchmark::DoNotOptimize(marked);
    }
}

// Every timing ends at the window's paint event, handled.
void paintedOrSaySo(benchmark::State& state, QWidget* window)
{
    if (!bench::waitForPaint(window))
        state.SkipWithError("the window was not painted");
}

void closeAndDelete(QWidget* window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A new month view on another month each iteration, to its first paint.
void monthViewOpen(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0;
    for (auto _ : state) {
        vars().MonthViewMonth = monthOf(iteration++);
        QWidget* view = calendar::frmMonth::open(sourceOf(calendar));
        paintedOrSaySo(state, view);
        state.PauseTiming();
        closeAndDelete(view);
        state.ResumeTiming();
    }
}

// The open month view's "next" button: the next month drawn in place, painted.
void monthViewNext(benchmark::State& state, HeavyCalendar& calendar)
{
    vars().MonthViewMonth = FirstDay;
    calendar::frmMonth* view = calendar::frmMonth::open(sourceOf(calendar));
    paintedOrSaySo(state, view);
    for (auto _ : state) {
        if (vars().MonthViewMonth >= bench::LastDay)
            vars().MonthViewMonth = FirstDay;
        QTest::mouseClick(view->cmdFwd, Qt::LeftButton);
        paintedOrSaySo(state, view);
    }
    closeAndDelete(view);
}

void yearViewOpen(benchmark::State& state, HeavyCalendar& calendar)
{
    std::int64_t iteration = 0;
    for (auto _ : state) {
        vars().YearViewYear = Integer(yearOf(iteration++));
        QWidget* view = calendar::frmYear::open(sourceOf(calendar));
        paintedOrSaySo(state, view);
        state.PauseTiming();
        closeAndDelete(view);
        state.ResumeTiming();
    }
}

void yearViewNext(benchmark::State& state, HeavyCalendar& calendar)
{
    vars().YearViewYear = Integer(FirstDay.year());
    calendar::frmYear* view = calendar::frmYear::open(sourceOf(calendar));
    paintedOrSaySo(state, view);
    for (auto _ : state) {
        if (vars().YearViewYear >= FirstDay.year() + Years - 1)
            vars().YearViewYear = Integer(FirstDay.year());
        QTest::mouseClick(view->cmdFwd, Qt::LeftButton);
        paintedOrSaySo(state, view);
    }
    closeAndDelete(view);
}

// The anchor of an opening: a plain Qt window with the same controls, built
// anew, to its first paint.
void plainWindowOpen(benchmark::State& state, QWidget* (*build)())
{
    for (auto _ : state) {
        QWidget* window = build();
        window->show();
        paintedOrSaySo(state, window);
        state.PauseTiming();
        closeAndDelete(window);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    platform::QtServices services;
    const std::unique_ptr<HeavyCalendar> heavy = bench::startBenchmarks(argc, argv);
    if (!heavy)
        return 1;
    HeavyCalendar& calendar = *heavy;

    const auto add = [&](const char* name, void (*run)(benchmark::State&, HeavyCalendar&)) {
        benchmark::RegisterBenchmark(name, [&calendar, run](benchmark::State& s) { run(s, calendar); })
            ->Unit(benchmark::kMicrosecond);
    };
    add("MonthMarks", monthMarks);
    add("MonthMarks/anchor_rows_and_day_searches", monthMarksByRows);
    add("YearMarks", yearMarks);
    add("YearMarks/anchor_every_row", yearMarksByRows);
    add("MonthView/open", monthViewOpen);
    add("MonthView/next_month", monthViewNext);
    add("YearView/open", yearViewOpen);
    add("YearView/next_year", yearViewNext);
    benchmark::RegisterBenchmark("MonthView/open/anchor_plain_qt_window",
                                 [](benchmark::State& s) { plainWindowOpen(s, bench::plainMonthWindow); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("YearView/open/anchor_plain_qt_window",
                                 [](benchmark::State& s) { plainWindowOpen(s, bench::plainYearWindow); })
        ->Unit(benchmark::kMicrosecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
