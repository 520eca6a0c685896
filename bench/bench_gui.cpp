// What the user waits for in the windows, on the heavy user's calendar
// (HeavyCalendar.h), side by side with plain Qt anchors: a change of date
// in the day view from the click to the new day painted, the resident
// memory over a long run of changes, and the cold start to the first day
// painted. Runs on the display when there is one, else offscreen.
#include "BenchmarkStart.h"
#include "FirstPaint.h"
#include "PlainViewWindows.h"
#include "PlainDayWindow.h"
#include "calendar/WeekLines.h"
#include "calendar/frmWeekAtaGlance.h"
#include "dayview/frmDisplayDay.h"
#include "platform/qt/QtServices.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "shared/WidgetLook.h"
#include "startup/mdiStart.h"
#include "store/Rows.h"
#include "store/SettingsRow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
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
        measure([button] { clickAndPaint(button); });
    }
    void measure(const std::function<void()>& wait)
    {
        QElapsedTimer clock;
        clock.start();
        wait();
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

// The week view shown over the main window, if any.
calendar::frmWeekAtaGlance* shownWeekView(startup::mdiStart* main)
{
    for (auto* week : main->findChildren<calendar::frmWeekAtaGlance*>())
        if (week->isVisible())
            return week;
    return nullptr;
}

// The week at a glance on the heavy user's weeks from 1 January 2001 on
// (about 56 lines, the day names), to its paint event: opened by the day
// view's week button (and closed again, untimed), or stepped on to the
// next week in place.
void weekView(benchmark::State& state, HeavyCalendar& calendar, bool stepping)
{
    startup::mdiStart* main = mainWindowOn(calendar, FirstDay);
    dayview::frmDisplayDay* view = main->dayView();
    ClickTimes times;
    const auto painted = [&state](QWidget* window) {
        if (!window || !bench::waitForPaint(window))
            state.SkipWithError("the week view was not painted");
    };
    if (stepping) {
        main->openWeekView(FirstDay);
        auto* week = shownWeekView(main);
        if (!QTest::qWaitForWindowExposed(week))
            std::fputs("the week view was not shown\n", stderr);
        for (auto _ : state)
            times.measure([&] {
                QTest::mouseClick(week->cmdNext, Qt::LeftButton);
                painted(week);
            });
    } else {
        for (auto _ : state) {
            times.measure([&] {
                QTest::mouseClick(view->cmdWeekAtaGlance, Qt::LeftButton);
                painted(shownWeekView(main));
            });
            // Closed as the user closes it, so that each click opens the window.
            if (auto* week = shownWeekView(main))
                week->close();
            vars().DisplayDate = vars().DisplayDate.addDays(7);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    times.report(state);
    main->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A week's lines as the week view lists them, two weeks to step between.
QStringList weekLines(int week)
{
    QStringList lines;
    for (int line = 0; line < 8; ++line)
        lines << QStringLiteral("%1:00a-%1:59a  Meeting with the team about week %2").arg(line + 6).arg(week);
    return lines;
}

// The anchors of the week view: a plain Qt window with the same controls
// and as many lines, built anew to its first paint; and a step of such a
// window, every list emptied and filled again, painted.
void plainWeekWindow(benchmark::State& state, bool stepping)
{
    ClickTimes times;
    const auto painted = [&state](QWidget* window) {
        if (!bench::waitForPaint(window))
            state.SkipWithError("the anchor window was not painted");
    };
    if (stepping) {
        bench::PlainWeekControls controls;
        QWidget* window = bench::plainWeekWindow(weekLines(0), &controls);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            std::fputs("the anchor window was not shown\n", stderr);
        int week = 0;
        for (auto _ : state)
            times.measure([&] {
                bench::refill(controls.lists, weekLines(++week));
                painted(window);
            });
        delete window;
    } else {
        const QStringList lines = weekLines(0);
        for (auto _ : state) {
            QWidget* window = nullptr;
            times.measure([&] {
                window = bench::plainWeekWindow(lines);
                window->show();
                painted(window);
            });
            delete window;
        }
    }
    times.report(state);
}

// The like-for-like anchor of the week step: the plain window's "next"
// button clicked, and the window shows the week the week view shows, read
// beforehand (the week view reads it within its step): the same lines, the
// days' dates and counts and the total, painted.
void plainWeekStepOfTheSameWeeks(benchmark::State& state, HeavyCalendar& calendar)
{
    bench::PlainWeekControls controls;
    QWidget* window = bench::plainWeekWindow(weekLines(0), &controls);
    std::array<QStringList, 7> days;
    std::array<QString, 7> dates;
    QObject::connect(controls.next, &QToolButton::clicked, window, [&] { bench::showWeek(controls, days, dates); });
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        std::fputs("the anchor window was not shown\n", stderr);
    ClickTimes times;
    Date monday = FirstDay;
    while (monday.weekdayMondayFirst() != 1)
        monday = monday.addDays(-1);
    for (auto _ : state) {
        state.PauseTiming();
        monday = monday.addDays(7);
        const auto week = calendar::weekLines(calendar.db(), monday, true);
        for (int day = 0; day < 7; ++day) {
            days[day].clear();
            for (const calendar::WeekLine& line : week[std::size_t(day)])
                days[day] << line.text;
            dates[day] = Format(monday.addDays(day), u"mmm d");
        }
        state.ResumeTiming();
        times.measure([&] {
            QTest::mouseClick(controls.next, Qt::LeftButton);
            if (!bench::waitForPaint(window))
                state.SkipWithError("the anchor window was not painted");
        });
    }
    times.report(state);
    delete window;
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
// it failed. With `firstPaintOf` the program is Quillday's own, ended by the
// preloaded probe once that control has first painted.
QByteArray runProbe(const HeavyCalendar& calendar, const QString& program, const QStringList& arguments = {},
                    const QString& firstPaintOf = {})
{
    QProcess process;
    process.setWorkingDirectory(calendar.folder());
    if (!firstPaintOf.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLDAY_FIRST_PAINT_PRELOAD));
        environment.insert(QStringLiteral("QUILLDAY_PROBE_WINDOW"), firstPaintOf);
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return process.readAllStandardOutput();
}

// From the process's start to its window painted (the probe ends right
// there), less a deliberate wait the program makes on the way, in ms.
double startTime(const HeavyCalendar& calendar, const QString& program, double waitSeconds,
                 const QString& firstPaintOf)
{
    QElapsedTimer clock;
    clock.start();
    runProbe(calendar, program, {}, firstPaintOf);
    return double(clock.nsecsElapsed()) / 1e6 - 1000 * waitSeconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The program to start: this build's, or another one's named in
// QUILLDAY_PROGRAM (to hold an earlier build beside this one).
QString quilldayProgram()
{
    const QString other = qEnvironmentVariable("QUILLDAY_PROGRAM");
    return other.isEmpty() ? QStringLiteral(QUILLDAY_PROGRAM) : other;
}

struct StartProgram {
    const char* name;      // the counter's
    QString program;
    double waitSeconds;    // the splash's, by design not cost
    QString firstPaintOf;  // for the program itself: where the preloaded probe ends it
};

// Twenty rounds, each starting every program once, in a turning order, so
// that the load of a shared machine falls on all of them alike. Each
// program's median start, and the median over the rounds of Quillday's
// start to the splash-then-window floor's and to the empty window's.
void coldStarts(benchmark::State& state, const HeavyCalendar& calendar)
{
    const std::vector<StartProgram> programs{
        {"quillday", quilldayProgram(), 1.5, QStringLiteral("frmDisplayDay")},
        {"anchor_empty_qt_window", probe("empty_window_probe"), 0, {}},
        {"splash_then_empty_qt_window", probe("splash_then_window_probe"), 1.5, {}},
        {"empty_qt_window_with_the_programs_libraries", probe("empty_window_program_libs_probe"), 0, {}},
        {"plain_qt_day_window", probe("plain_day_probe"), 0, {}},
    };
    constexpr int Rounds = 20;
    std::vector<std::vector<double>> times(programs.size());
    std::vector<double> toFloor, toEmpty, toLibraries;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            std::vector<double> thisRound(programs.size());
            for (std::size_t i = 0; i < programs.size(); ++i) {
                const std::size_t p = (i + std::size_t(round)) % programs.size();
                thisRound[p] = startTime(calendar, programs[p].program, programs[p].waitSeconds, programs[p].firstPaintOf);
                times[p].push_back(thisRound[p]);
            }
            toFloor.push_back(thisRound[0] / thisRound[2]);
            toEmpty.push_back(thisRound[0] / thisRound[1]);
            toLibraries.push_back(thisRound[0] / thisRound[3]);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p)
        state.counters[std::string(programs[p].name) + "_median_ms"] = median(times[p]);
    state.counters["quillday_to_splash_floor_median"] = median(toFloor);
    state.counters["quillday_to_empty_window_median"] = median(toEmpty);
    state.counters["quillday_to_window_with_its_libraries_median"] = median(toLibraries);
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
            // By the 1,000th change SQLite's page cache has filled with the
            // file's pages, as in the anchor: growth after it is what a
            // change leaves behind.
            if (fields[1] == "1000")
                first = mib;
            else if (fields[1] == "3000")
                state.counters["MiB_growth_1000_to_3000"] = mib - first;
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
    benchmark::RegisterBenchmark("WeekView/open/anchor_plain_qt_window",
                                 [](benchmark::State& s) { plainWeekWindow(s, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WeekView/next_week/anchor_plain_list_window",
                                 [](benchmark::State& s) { plainWeekWindow(s, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WeekView/next_week/anchor_plain_list_window_clicked_same_weeks",
                                 [&](benchmark::State& s) { plainWeekStepOfTheSameWeeks(s, calendar); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DaySwitch/anchor_plain_qt_window",
                                 [&](benchmark::State& s) { plainAnchorSwitch(s, calendar); })
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("ColdStart/interleaved", [&](benchmark::State& s) { coldStarts(s, calendar); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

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
