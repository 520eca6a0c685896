// The appointment editor's writes: see EntryWriting.
#pragma once

#include "editing/EntryWriting.h"

namespace qd::editing {

// Runs `write`; `slotTime` names the slot written to in the message.
WriteOutcome writeAppointment(const std::function<void()>& write, const QString& slotTime);

}  // namespace qd::editing
