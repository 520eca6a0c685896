// What the user waits for in the windows, on the heavy user's calendar
// (HeavyCalendar.h), side by side with plain Qt anchors: a change of date
// in the day view from the click to the new day painted, the resident
// memory over a long run of changes, and the cold start to the first day
// painted; and the day switch, an editor opening and the clock tick while
// the program syncs the heavy calendar, beside the same without the sync.
// Runs on the display when there is one, else offscreen.
#include "BenchmarkStart.h"
#include "CalendarSlice.h"
#include "FirstPaint.h"
#include "LocalServer.h"
#include "PlainViewWindows.h"
#include "PlainDayWindow.h"
#include "calendar/WeekLines.h"
#include "calendar/frmWeekAtaGlance.h"
#include "dayview/frmDisplayDay.h"
#include "shared/ClickableLabel.h"
#include "platform/qt/QtServices.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "shared/WidgetLook.h"
#include "startup/mdiStart.h"
#include "store/Rows.h"
#include "store/SettingsRow.h"
#include "sync/BackgroundSync.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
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

// The pause between two rounds of the user's actions, and the rounds timed
// with the sync and without.
constexpr int QuietMs = 20;
constexpr int RoundsEach = 1000;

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
        add(double(clock.nsecsElapsed()) / 1e6);
    }
    // A wait timed elsewhere; negative: none came, which counts as none.
    void add(double milliseconds)
    {
        if (milliseconds >= 0)
            milliseconds_.push_back(milliseconds);
    }
    // `prefix`: of the counters, for several kinds of wait in one benchmark.
    void report(benchmark::State& state, const std::string& prefix = {})
    {
        if (milliseconds_.empty())
            return;
        std::sort(milliseconds_.begin(), milliseconds_.end());
        const auto at = [this](double share) { return milliseconds_[std::size_t(share * double(milliseconds_.size() - 1))]; };
        const std::string name = prefix.empty() ? std::string() : prefix + "_";
        state.counters[name + "median_ms"] = at(0.5);
        state.counters[name + "p95_ms"] = at(0.95);
        if (!prefix.empty())
            state.counters[name + "max_ms"] = milliseconds_.back();
    }

private:
    std::vector<double> milliseconds_;
};

// The program's main window on `day`.
startup::mdiStart* mainWindowOn(const QString& calendar, Date day)
{
    vars().DisplayDate = day;
    startup::mdiStart* main = startup::mdiStart::open(store::Database::open(calendar));
    if (!QTest::qWaitForWindowExposed(main))
        std::fputs("the main window was not shown\n", stderr);
    QCoreApplication::processEvents();
    return main;
}

// Between two neighbouring days of one kind (next, then previous), or on
// through the heavy user's 25 years.
void daySwitch(benchmark::State& state, HeavyCalendar& calendar, Date first, bool walkOn)
{
    startup::mdiStart* main = mainWindowOn(calendar.path(), first);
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
    startup::mdiStart* main = mainWindowOn(calendar.path(), platform::clock().now().datePart());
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
    startup::mdiStart* main = mainWindowOn(calendar.path(), FirstDay);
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

// The program's syncs, as the program runs them, watched: whether the open
// calendar's sync has started and still runs.
class WatchedSyncs final : public platform::CalendarSyncs {
public:
    explicit WatchedSyncs(sync::SyncTiming timing) : syncs_(timing) {}

    std::unique_ptr<platform::CalendarSync> forCalendar(const QString& path) override
    {
        std::unique_ptr<platform::CalendarSync> sync = syncs_.forCalendar(path);
        if (!sync)
            return nullptr;
        running_ = true;
        QObject::connect(sync.get(), &platform::CalendarSync::synced, sync.get(),
                         [this](const platform::SyncOutcome& outcome) {
                             running_ = false;
                             outcome_ = outcome;
                         });
        return sync;
    }
    QFuture<platform::FoundCalendars> findCalendars(const QString& address, const QString& user,
                                                    const QString& password) override
    {
        return syncs_.findCalendars(address, user, password);
    }
    QString keepPassword(const QString& calendarUrl, const QString& user, const QString& password) override
    {
        return syncs_.keepPassword(calendarUrl, user, password);
    }

    bool running() const { return running_; }
    const platform::SyncOutcome& outcome() const { return outcome_; }

private:
    sync::BackgroundSyncs syncs_;
    bool running_ = false;
    platform::SyncOutcome outcome_;
};

// An editor shown as the program shows it, timed from `opening` (started by
// the caller before the click) to its first paint, then closed as "Never
// Mind" closes it.
class PaintTimingModal final : public platform::ModalRunner {
public:
    QElapsedTimer opening;
    double paintedMs = -1;

    void run(QWidget& window) override
    {
        window.show();
        paintedMs = bench::waitForPaint(&window) ? double(opening.nsecsElapsed()) / 1e6 : -1;
        window.close();
    }
};

// Message boxes closed at once, as closing one answers, and counted: a
// rounds' box would otherwise wait for a person.
class ClosedBoxes final : public platform::Dialogs {
public:
    int shown = 0;
    QString first;

    platform::Answer message(const QString& text, const QString&, platform::Buttons buttons, platform::Icon) override
    {
        if (shown++ == 0)
            first = text;
        switch (buttons) {
        case platform::Buttons::OK: return platform::Answer::OK;
        case platform::Buttons::YesNo: return platform::Answer::No;
        default: return platform::Answer::Cancel;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// Each kind of wait's times in one phase, with or without the sync.
struct PhaseTimes {
    ClickTimes daySwitch, editorOpening, clockTick;

    void report(benchmark::State& state, const std::string& phase)
    {
        daySwitch.report(state, "day_switch_" + phase);
        editorOpening.report(state, "editor_opening_" + phase);
        clockTick.report(state, "clock_tick_" + phase);
    }
};

// Rounds of what the user does, on through the heavy user's days from the
// first: on to the next day, an appointment editor opened on the 9:00a slot
// and closed, two clock ticks (the second timed: the first after a change
// of day also redraws the title); each followed by the events of a quiet
// moment, as between a person's actions. The program's main window on
// `calendar`, with the services given.
void rounds(PhaseTimes& times, const QString& calendar, const platform::Services& services, int count,
            const std::function<bool()>& goOn = [] { return true; }, const std::function<void()>& beforeQuit = [] {})
{
    auto& modal = static_cast<PaintTimingModal&>(*services.modal);
    const platform::Services before = platform::services();
    platform::install(services);
    startup::mdiStart* main = mainWindowOn(calendar, FirstDay);
    dayview::frmDisplayDay* view = main->dayView();
    vars().LastRemindedSlot = store::LastSlot;
    for (int round = 0; round < count && goOn(); ++round) {
        times.daySwitch.measure(view->cmdNext);
        modal.opening.start();
        QTest::mouseClick(view->lblAppt[6], Qt::LeftButton);
        times.editorOpening.add(modal.paintedMs);
        const auto tick = [view] { QMetaObject::invokeMethod(view->Timer1, "timeout"); };
        tick();
        times.clockTick.measure(tick);
        QTest::qWait(QuietMs);
    }
    beforeQuit();
    main->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::install(before);
}

// The heavy calendar set up to sync with an empty local Radicale. Rounds
// of a day switch, an editor opening and a clock tick in the program on it
// without its syncs; then the same rounds in the program with its own
// syncs, whose first sync (after the first paint) reads every entry and
// pushes them, each written with its record in the file. The
// whole first sync takes Radicale days (README.md): the rounds are timed in
// its first minutes; then the server stops, as a network that goes away
// would, and the program quits.
void whileSyncing(benchmark::State& state, HeavyCalendar& calendar)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quillday.mdb"));
    bench::writeCalendarSlice(calendar.db(), FirstDay, FullDay.addDays(2), path);
    {
        const auto copy = store::Database::open(path);
        store::Settings settings = store::readSettings(*copy);
        settings.Reminder = -1;
        store::writeSettings(*copy, settings);
    }
    const auto server = bench::startedServer();
    if (!server)
        return state.SkipWithError("Radicale did not start");
    bench::setUpSync(path, *server);

    WatchedSyncs syncs({});
    PaintTimingModal modal;
    ClosedBoxes boxesWithout, boxesDuring;
    platform::Services withoutSync = platform::services();
    withoutSync.modal = &modal;
    withoutSync.syncs = nullptr;
    withoutSync.dialogs = &boxesWithout;
    platform::Services withSync = withoutSync;
    withSync.syncs = &syncs;
    withSync.dialogs = &boxesDuring;
    PhaseTimes without, during;
    int pushed = 0;
    for (auto _ : state) {
        rounds(without, path, withoutSync, RoundsEach);
        rounds(during, path, withSync, RoundsEach, [&syncs] { return syncs.running(); }, [&] {
            pushed = bench::objectsOn(*server);
            server->stop();
        });
    }
    without.report(state, "without_sync");
    during.report(state, "during_sync");
    // A box is a failure the user sees: a read or write of the file that
    // waited longer than the program waits for a lock.
    state.counters["message_boxes_without_sync"] = boxesWithout.shown;
    state.counters["message_boxes_during_sync"] = boxesDuring.shown;
    if (boxesDuring.shown > 0)
        std::fprintf(stderr, "during the sync: %d message boxes, the first: %s\n", boxesDuring.shown, qPrintable(boxesDuring.first));
    state.counters["objects_pushed_meanwhile"] = pushed;
    if (!syncs.running())
        std::fprintf(stderr, "the sync ended before the rounds: %s\n", qPrintable(syncs.outcome().summary));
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

    benchmark::RegisterBenchmark("WhileSyncing/heavy_calendar_first_push", [&](benchmark::State& s) {
        whileSyncing(s, calendar);
    })->Iterations(1)->Unit(benchmark::kSecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
