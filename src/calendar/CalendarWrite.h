// Writes to the calendar file that the file may refuse. A refused write is
// told to the user and nothing is written, so nothing typed or picked is
// lost without a word and no store error reaches the event loop.
#pragma once

#include <QString>

#include <functional>

namespace qd::calendar {

// Runs `write`; false when the file refused it. A slot or row found taken
// (stored by another window after the entry was shown) is told with
// `takenMessage` and `takenTitle`; any other refusal with the file's reason.
// `afterwards` tells the user what happens next.
bool writeEntry(const std::function<void()>& write, const QString& takenMessage, const QString& takenTitle,
                const QString& afterwards);

// For tables where no place can be taken: every refusal is told with the
// file's reason.
bool writeEntry(const std::function<void()>& write, const QString& afterwards);

}  // namespace qd::calendar
