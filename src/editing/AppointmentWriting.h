// The appointment editor's writes to the calendar file. A write the file
// refuses is told to the user; nothing is written and the caller keeps its
// window open, so nothing typed is lost without a word.
#pragma once

#include <QString>

#include <functional>

namespace qd::editing {

enum class WriteOutcome {
    Written,
    SlotTaken,  // the day already holds an entry in the slot written to: the day view is out of date
    Failed,
};

// Runs `write`; `slotTime` names the slot written to in the message.
WriteOutcome writeAppointment(const std::function<void()>& write, const QString& slotTime);

}  // namespace qd::editing
