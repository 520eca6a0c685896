/*
 * Picks a window platform before the application exists, then parses the options before the costly
 * building of the calendar.
 */
#include "BenchmarkStart.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace qd::bench {

void useOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::unique_ptr<HeavyCalendar> startBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize() has taken its own options out of argv, so what is left is unknown.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return nullptr;
    // Goes to stderr, which keeps it out of a report on stdout.
    std::fputs("Building the heavy user's calendar...\n", stderr);
    auto calendar = std::make_unique<HeavyCalendar>();
    benchmark::AddCustomContext("calendar", calendar->summary());
    if (qGuiApp)
        benchmark::AddCustomContext("platform", QGuiApplication::platformName().toStdString());
    return calendar;
}

}  // namespace qd::bench
