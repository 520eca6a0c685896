// Writing the copies of the strip's entry onto target dates. Each date is
// written (and committed) before the next one is looked at, so a question
// about a later date never holds back what was already copied.
#pragma once

#include "editing/CopyStrip.h"
#include "shared/Date.h"

#include <span>

namespace qd::store {
class Database;
}

namespace qd::editing {

// Both return false when the file refused a write: the user has been told,
// the dates before it are copied and the rest are not.

// An appointment onto the same slot of each date. Where an appointment
// already starts at that very moment the user is asked whether to
// overwrite it; its slot, start and struck-out state stay.
bool copyAppointmentToDates(store::Database& db, const CopyStrip& strip, std::span<const Date> dates);

// A to-do item onto the lowest free row of each date, not completed. A day
// whose list is full is reported and skipped.
bool copyToDoToDates(store::Database& db, const CopyStrip& strip, std::span<const Date> dates);

}  // namespace qd::editing
