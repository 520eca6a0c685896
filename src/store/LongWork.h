// Long store work (an archive) asks now and then whether to go on. A "no"
// ends it with Cancelled, and the work is undone: a copy never takes its
// target's place, a delete is rolled back.
#pragma once

#include <functional>

namespace qd::store {

// True: go on. Called on the thread of the work, between small steps.
using KeepGoing = std::function<bool()>;

// The user stopped the work; nothing of it is left.
struct Cancelled {};

}  // namespace qd::store
