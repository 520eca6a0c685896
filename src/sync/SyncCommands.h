// The three sync commands, from a parsed command line to an exit status:
// 0 done (a sync that kept both versions of a conflict is done too), 1
// failed or refused, with the reason on the standard error, 3 a sync that
// completed while the server refused some objects, which it names.
#pragma once

#include "shared/Date.h"
#include "sync/SyncCommandLine.h"

namespace qd::sync {

int setupCommand(const SyncCommand& command);
int nowCommand(const SyncCommand& command, Date today);
int statusCommand(const SyncCommand& command);

}  // namespace qd::sync
