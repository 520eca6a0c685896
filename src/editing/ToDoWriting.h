// The to-do editor's writes: see EntryWriting.
#pragma once

#include "editing/EntryWriting.h"
#include "shared/Date.h"

namespace qd::editing {

// Runs `write`, which stores an item in row 0..23 of `day` (named in the
// message when that row turns out to be taken already); false when the file
// refused it.
bool writeToDo(const std::function<void()>& write, Date day, int row);

}  // namespace qd::editing
