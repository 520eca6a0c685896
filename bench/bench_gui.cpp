// What the user waits for in the windows, on the heavy user's calendar
// (HeavyCalendar.h), side by side with plain Qt anchors: a change of date
// in the day view from the click to the new day painted, the resident
// memory over a long run of changes, and the cold start to the first day
// painted. Runs on the display when there is one, else offscreen.
#include "BenchmarkStart.h"
#include "PlainDayWindow.h"
#include "calendar/frmWeekAtaGlance.h"
#include "dayview/frmDisplayDay.h"
#include "platform/qt/QtServices.h"
#include "shared/ProgramVariables.h"
#include "shared/WidgetLook.h"
#include "startup/mdiStart.h"
#include "store/Rows.h"
#include "store/SettingsRow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace qd;
using bench::EmptyDay;
using bench::FirstDay;
using bench::FullDay;
using bench::HeavyCalendar;

// A click, and the events it causes handled, the repaint included.
void clickAndPaint(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Each click's own wall time, for the median and the 95th percentile the
// goals are set in (the benchmark's own figure is the mean).
class ClickTimes {
public:
    void measure(QAbstractButton* button)
    {
        QElapsedTimer clock;
        clock.start();
        clickAndPaint(button);
        milliseconds_.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    void report(benchmark::State& state)
    {
        if (milliseconds_.empty())
            return;
        std::sort(milliseconds_.begin(), milliseconds_.end());
        const auto at = [this](double share) { return milliseconds_[std::size_t(share * double(milliseconds_.size() - 1))]; };
        state.counters["median_ms"] = at(0.5);
        state.counters["p95_ms"] = at(0.95);
    }

private:
    std::vector<double> milliseconds_;
};

// The program's main window on `day`.
startup::mdiStart* mainWindowOn(HeavyCalendar& calendar, Date day)
{
    vars().DisplayDate = day;
    startup::mdiStart* main = startup::mdiStart::open(store::Database::open(calendar.path()));
    if (!QTest::qWaitForWindowExposed(main))
        std::fputs("the main window was not shown\n", stderr);
    QCoreApplication::processEvents();
    return main;
}

// Between two neighbouring days of one kind (next, then previous), or on
// through the heavy user's 25 years.
void daySwitch(benchmark::State& state, HeavyCalendar& calendar, Date first, bool walkOn)
{
    startup::mdiStart* main = mainWindowOn(calendar, first);
    dayview::frmDisplayDay* view = main->dayView();
    bool forward = true;
    ClickTimes times;
    for (auto _ : state) {
        times.measure(forward || walkOn ? view->cmdNext : view->cmdPrevious);
        forward = !forward;
    }
    times.report(state);
    main->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One clock tick on today's page with reminders on: the clock text, the
// started slots and the reminder scan (every slot reminded already, so no
// window opens).
void clockTick(benchmark::State& state, HeavyCalendar& calendar)
{
    store::Settings settings = store::readSettings(calendar.db());
    settings.Reminder = -1;
    store::writeSettings(calendar.db(), settings);
    startup::mdiStart* main = mainWindowOn(calendar, platform::clock().now().datePart());
    dayview::frmDisplayDay* view = main->dayView();
    vars().LastRemindedSlot = store::LastSlot;
    for (auto _ : state)
        QMetaObject::invokeMethod(view->Timer1, "timeout");
    main->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The week at a glance on the heavy user's weeks from 1 January 2001 on
// (seven day queries, about 56 lines, the day names, painted): opened by the
// day view's week button, which first closes the open one, or stepped on to
// the next week in place.
void weekView(benchmark::State& state, HeavyCalendar& calendar, bool stepping)
{
    startup::mdiStart* main = mainWindowOn(calendar, FirstDay);
    dayview::frmDisplayDay* view = main->dayView();
    ClickTimes times;
    if (stepping) {
        main->openWeekView(FirstDay);
        auto* week = main->findChild<calendar::frmWeekAtaGlance*>();
        if (!QTest::qWaitForWindowExposed(week))
            std::fputs("the week view was not shown\n", stderr);
        for (auto _ : state)
            times.measure(week->cmdNext);
    } else {
        for (auto _ : state) {
            times.measure(view->cmdWeekAtaGlance);
            vars().DisplayDate = vars().DisplayDate.addDays(7);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    times.report(state);
    main->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void plainAnchorSwitch(benchmark::State& state, HeavyCalendar& calendar)
{
    bench::PlainDayWindow window(calendar.db(), FirstDay);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fputs("the anchor window was not shown\n", stderr);
    ClickTimes times;
    for (auto _ : state)
        times.measure(window.next);
    times.report(state);
}

QString probe(const char* name)
{
    return QStringLiteral(QUILLDAY_PROBES_DIR "/") + QLatin1String(name);
}

// Runs a probe in the calendar's folder; its standard output, or empty when
// it failed.
QByteArray runProbe(const HeavyCalendar& calendar, const QString& program, const QStringList& arguments = {})
{
    QProcess process;
    process.setWorkingDirectory(calendar.folder());
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

// From the process's start to its window painted (the probe ends right
// there), less a deliberate wait the program makes on the way.
void coldStart(benchmark::State& state, const HeavyCalendar& calendar, const QString& program, double waitSeconds)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        runProbe(calendar, program);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9 - waitSeconds);
    }
}

// Resident memory after 100, 1,000 and 3,000 changes of date through the
// heavy user's days, in a process of its own.
void memory(benchmark::State& state, const HeavyCalendar& calendar, const QString& program)
{
    for (auto _ : state) {
        const QByteArray output = runProbe(calendar, program,
                                           {QStringLiteral("switches"), QStringLiteral("3000"),
                                            QStringLiteral("report"), QStringLiteral("100,1000,3000"),
                                            QStringLiteral("from"), QStringLiteral("2001-01-01")});
        double first = 0;
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() != 3)
                continue;
            const double mib = fields[2].toDouble();
            state.counters["MiB_after_" + fields[1].toStdString()] = mib;
            if (fields[1] == "100")
                first = mib;
            else if (fields[1] == "3000")
                state.counters["MiB_growth_100_to_3000"] = mib - first;
        }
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

    const auto daySwitchOn = [&](const char* name, Date first, bool walkOn) {
        benchmark::RegisterBenchmark(name, [&calendar, first, walkOn](benchmark::State& s) {
            daySwitch(s, calendar, first, walkOn);
        })->Unit(benchmark::kMillisecond);
    };
    daySwitchOn("DaySwitch/empty_day", EmptyDay, false);
    daySwitchOn("DaySwitch/typical_day", FirstDay, true);
    daySwitchOn("DaySwitch/full_day", FullDay, false);
    benchmark::RegisterBenchmark("ClockTick", [&](benchmark::State& s) { clockTick(s, calendar); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WeekView/open", [&](benchmark::State& s) { weekView(s, calendar, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WeekView/next_week", [&](benchmark::State& s) { weekView(s, calendar, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DaySwitch/anchor_plain_qt_window",
                                 [&](benchmark::State& s) { plainAnchorSwitch(s, calendar); })
        ->Unit(benchmark::kMillisecond);

    const auto coldStartOf = [&](const char* name, const char* program, double waitSeconds = 0) {
        benchmark::RegisterBenchmark(name, [&calendar, program, waitSeconds](benchmark::State& s) {
            coldStart(s, calendar, probe(program), waitSeconds);
        })->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
    };
    // The splash window's own 1.5 s are the program's design, not its cost.
    coldStartOf("ColdStart/quillday", "quillday_probe", 1.5);
    coldStartOf("ColdStart/anchor_empty_qt_window", "empty_window_probe");
    coldStartOf("ColdStart/splash_then_empty_qt_window", "splash_then_window_probe", 1.5);
    coldStartOf("ColdStart/empty_qt_window_with_print_and_multimedia", "empty_window_all_libs_probe");
    coldStartOf("ColdStart/plain_qt_day_window", "plain_day_probe");

    const auto memoryOf = [&](const char* name, const char* program) {
        benchmark::RegisterBenchmark(name, [&calendar, program](benchmark::State& s) {
            memory(s, calendar, probe(program));
        })->Iterations(1)->Unit(benchmark::kMillisecond);
    };
    memoryOf("Memory/quillday", "quillday_probe");
    memoryOf("Memory/anchor_plain_qt_window", "plain_day_probe");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
