// Writes of the editors and the copy picker to the calendar file. A write
// the file refuses is told to the user and nothing is written, so nothing
// typed or picked is lost without a word.
#pragma once

#include "shared/Date.h"

#include <QString>

#include <functional>

namespace qd::editing {

// The editors' writes: the editor stays open and the day is read again once
// it has closed. `slotTime` (`day` and `row`) name the place written to.
bool writeAppointment(const std::function<void()>& write, const QString& slotTime);
bool writeToDo(const std::function<void()>& write, Date day, int row);

}  // namespace qd::editing
