/*
 * Prints the title and details sections of an entry through the printer it is given, each opened
 * by a blank line and a label in LabelZone.
 */
#include "editing/EntryPrint.h"

#include "printing/EntryLines.h"
#include "printing/PrintLayout.h"

namespace qd::editing {

using printing::LabelZone;
using printing::ValueZone;

void PrintEntryTitle(platform::Printer& printer, const QString& title, bool struck)
{
    printer.print(platform::blankLine());
    platform::PrintStatement label = platform::atZone(LabelZone, QStringLiteral("Text:"));
    label.parts.emplace_back(platform::ToZone{ValueZone});
    // Keeps the line open after the jump to ValueZone, so that the title is printed beside the
    // label.
    label.endsLine = false;
    printer.print(label);
    printing::PrintEntryText(printer, title, struck, ValueZone);
}

void PrintEntryDetails(platform::Printer& printer, const QString& details)
{
    printer.print(platform::blankLine());
    printer.print(platform::atZone(LabelZone, QStringLiteral("Details:")));
    if (details.isEmpty())
        printer.print(platform::atZone(ValueZone, QStringLiteral("none")));
    else
        printing::PrintTextWrapped(printer, details);
}

}  // namespace qd::editing
