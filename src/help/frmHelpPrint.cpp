// The help window's printouts: the current page, or every page on a sheet
// of its own.
#include "help/frmHelp.h"

#include "platform/Services.h"
#include "printing/PrintFailure.h"
#include "printing/PrintLayout.h"

namespace qd::help {
namespace {

constexpr double TitleFontSize = 12;  // points
constexpr double BodyFontSize = 10;

}  // namespace

void frmHelp::PrintHelpPage(const QString& text)
{
    printing::PrintTextWrappedInZone(platform::printer(), text, printing::LabelZone);
}

void frmHelp::PrintCurrentHelpPage()
{
    if (pages_.empty())
        return;
    const store::HelpPage& page = pages_[std::size_t(position_)];
    platform::Printer& printer = platform::printer();
    for (int i = 0; i < 3; ++i)
        printer.print(platform::blankLine());
    printer.setFontSize(TitleFontSize);
    printer.print(platform::blankLine());
    printer.print(platform::atZone(printing::LabelZone, page.Title));
    printer.setFontSize(BodyFontSize);
    printer.print(platform::blankLine());
    PrintHelpPage(page.Text);
}

// With no pages there is nothing to print, and no empty sheet is sent.
void frmHelp::printThisPage()
{
    if (pages_.empty())
        return;
    PrintCurrentHelpPage();
    printing::tellIfNotPrinted(platform::printer().endDoc(), QStringLiteral("help page"));
}

void frmHelp::printAllPages()
{
    if (pages_.empty())
        return;
    platform::Printer& printer = platform::printer();
    for (int position = 0; position < int(pages_.size()); ++position) {
        if (position > 0)
            printer.newPage();
        showPage(position);
        PrintCurrentHelpPage();
    }
    printing::tellIfNotPrinted(printer.endDoc(), QStringLiteral("help pages"));
    showPage(0);
}

}  // namespace qd::help
