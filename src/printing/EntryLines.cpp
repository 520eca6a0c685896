#include "printing/EntryLines.h"

namespace qd::printing {

QString completionState(bool completed)
{
    return completed ? QStringLiteral("Completed    >") : QStringLiteral("Not completed>");
}

void PrintEntryText(platform::Printer& printer, const QString& text, bool struck)
{
    printer.setFontStrikethru(struck);
    printer.print({{text}, true});
    printer.setFontStrikethru(false);
}

}  // namespace qd::printing
