#include "editing/EntryPrint.h"

#include "printing/PrintLayout.h"

namespace qd::editing {

using printing::LabelZone;
using printing::ValueZone;

void PrintEntryTitle(platform::Printer& printer, const QString& title, bool struck)
{
    printer.print(platform::blankLine());
    platform::PrintStatement label = platform::atZone(LabelZone, QStringLiteral("Text:"));
    label.endsLine = false;
    printer.print(label);
    // The zone steps that remain go with the title's statement, so that only
    // the title is drawn struck through.
    platform::PrintStatement value;
    for (int zone = LabelZone; zone < ValueZone; ++zone)
        value.parts.emplace_back(platform::ZoneStep{});
    value.parts.emplace_back(title);
    printer.setFontStrikethru(struck);
    printer.print(value);
    printer.setFontStrikethru(false);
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
