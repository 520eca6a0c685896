// The to-do editor's writes to the calendar file. A write the file refuses
// is told to the user; nothing is written and the editor stays open, so
// nothing typed is lost without a word.
#pragma once

#include "shared/Date.h"

#include <functional>

namespace qd::editing {

// Runs `write`, which stores an item in row 0..23 of `day` (named in the
// message when that row turns out to be taken already); false when the file
// refused it.
bool writeToDo(const std::function<void()>& write, Date day, int row);

}  // namespace qd::editing
