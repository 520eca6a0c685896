// The body lines the entry editors' "Print me" documents share, in the
// print model of the printed text layout (labels in zone 2, values in zone 4).
#pragma once

#include "platform/Printer.h"

#include <QString>

namespace qd::editing {

// A blank line, then "Text:" and on the same line the title, struck through
// when `struck` (the printer's strike-through is off again afterwards).
void PrintEntryTitle(platform::Printer& printer, const QString& title, bool struck);
// A blank line, "Details:", then the details wrapped, or "none".
void PrintEntryDetails(platform::Printer& printer, const QString& details);

}  // namespace qd::editing
