// The two commands, from a parsed command line to an exit status: 0 done,
// 1 refused or failed (the reason on the standard error, the calendar and
// any earlier output file unchanged).
#pragma once

#include "ics/CommandLine.h"

namespace qd::ics {

int exportCommand(const Command& command);
// `today` starts the default range of recurring events.
int importCommand(const Command& command, Date today);

}  // namespace qd::ics
