// Writes of the editors and the copy picker to the calendar file. A write
// the file refuses is told to the user and nothing is written, so nothing
// typed or picked is lost without a word.
#pragma once

#include <QString>

#include <functional>

namespace qd::editing {

enum class WriteOutcome {
    Written,
    PlaceTaken,  // the day already holds an entry in the slot or row written to
    Failed,
};

// Runs `write`. When the file refuses it because the slot or row is taken
// (stored by another window after the day was shown), `takenMessage` is
// shown with the title `takenTitle`; any other refusal shows the file's
// reason. `afterwards` tells the user what happens next.
WriteOutcome writeEntry(const std::function<void()>& write, const QString& takenMessage, const QString& takenTitle,
                        const QString& afterwards);

}  // namespace qd::editing
