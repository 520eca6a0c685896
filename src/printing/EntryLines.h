// The pieces of an entry's line that the day listing and the range listing
// share: the to-do state column and the entry's text with its
// strike-through.
#pragma once

#include "platform/Printer.h"

#include <QString>

namespace qd::printing {

// "Completed    >" or "Not completed>": both one zone wide.
QString completionState(bool completed);

// Prints `text` where the current line has got to and ends the line, struck
// through when `struck`; strike-through is off again afterwards, so nothing
// printed before it on the line is struck.
void PrintEntryText(platform::Printer& printer, const QString& text, bool struck);

}  // namespace qd::printing
