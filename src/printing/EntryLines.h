// The pieces of an entry's line that the day listing and the range listing
// share: the to-do state column and the entry's text with its
// strike-through.
#pragma once

#include "platform/Printer.h"

#include <QString>

namespace qd::printing {

// The zone of a to-do item's text, after its state.
constexpr int ToDoTextZone = 3;

// "Completed    >" or "Not completed>": both one zone wide.
QString completionState(bool completed);

// Prints `text` where the current line has got to and ends the line, struck
// through when `struck`; a text too wide for the rest of the line goes on in
// zone `zone` of the next lines. Strike-through is off again afterwards, so
// nothing printed before it on the line is struck. Returns the number of
// lines printed, the one it went on among them.
int PrintEntryText(platform::Printer& printer, const QString& text, bool struck, int zone);

}  // namespace qd::printing
