/*
 * Supplies the to-do state labels, padded to equal length, and prints an entry's text with the
 * strike-through setting applied just for that call.
 */
#include "printing/EntryLines.h"

#include "printing/PrintLayout.h"

namespace qd::printing {

QString completionState(bool completed)
{
    return completed ? QStringLiteral("Completed    >") : QStringLiteral("Not completed>");
}

int PrintEntryText(platform::Printer& printer, const QString& text, bool struck, int zone)
{
    printer.setFontStrikethru(struck);
    const int printedLines = PrintTextWrappedOnLine(printer, text, zone);
    printer.setFontStrikethru(false);
    return printedLines;
}

}  // namespace qd::printing
