// What every benchmark program does before it registers its benchmarks.
#pragma once

#include "HeavyCalendar.h"

#include <memory>

namespace qd::bench {

// The windows' benchmarks run on the display when there is one, else
// offscreen. Call before the application is made.
void useOffscreenWithoutDisplay();

// Google Benchmark takes its options from the command line; then the heavy
// user's calendar is built and named in the report, with the window platform
// when there is an application. Null when the command line holds an option
// Google Benchmark does not know; it has said which.
std::unique_ptr<HeavyCalendar> startBenchmarks(int& argc, char** argv);

}  // namespace qd::bench
