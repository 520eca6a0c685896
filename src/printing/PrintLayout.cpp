#include "printing/PrintLayout.h"

#include "shared/Characters.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"

#include <algorithm>

namespace qd::printing {
namespace {

constexpr QChar CarriageReturn = u'\r';
constexpr QChar Blank = u' ';

// An empty piece is a blank line of the text, which is not a body line.
void printPiece(platform::Printer& printer, QStringView piece, int zone)
{
    if (piece.isEmpty()) {
        printer.print(platform::blankLine());
        return;
    }
    printer.print(platform::atZone(zone, piece.toString()));
    ++vars().PrintedLineCount;
}

}  // namespace

void PrintHeadingNameLine(platform::Printer& printer, const QString& userName)
{
    for (int i = 0; i < 3; ++i)
        printer.print(platform::blankLine());
    printer.setFontSize(NameDateFontSize);
    printer.print(platform::atZone(LabelZone, QStringLiteral("Quillday for ") + userName));
}

void PrintHeadingSectionTitle(platform::Printer& printer, const QString& sectionTitle)
{
    printer.setFontSize(SectionTitleFontSize);
    printer.print(platform::blankLine());
    printer.print(platform::atZone(LabelZone, sectionTitle));
    printer.setFontSize(BodyFontSize);
    printer.print(platform::blankLine());
}

void PrintHeadingNameAndDate(platform::Printer& printer, const QString& userName, Date documentDate)
{
    PrintHeadingNameLine(printer, userName);
    printer.print(platform::blankLine());
    printer.print(platform::atZone(LabelZone, Format(documentDate, u"dddd, mmmm d, yyyy")));
}

void PrintHeadingBlock(platform::Printer& printer, const QString& userName, Date documentDate,
                       const QString& sectionTitle)
{
    PrintHeadingNameAndDate(printer, userName, documentDate);
    PrintHeadingSectionTitle(printer, sectionTitle);
}

void PrintLaterSectionTitle(platform::Printer& printer, const QString& sectionTitle)
{
    printer.print(platform::blankLine());
    printer.setFontSize(SectionTitleFontSize);
    printer.print(platform::atZone(LabelZone, sectionTitle));
    printer.setFontSize(BodyFontSize);
    printer.print(platform::blankLine());
}

void PrintTextWrapped(platform::Printer& printer, const QString& text)
{
    PrintTextWrappedInZone(printer, text, ValueZone);
}

void PrintTextWrappedInZone(platform::Printer& printer, const QString& text, int zone)
{
    QStringView rest(text);
    while (!rest.isEmpty()) {
        // A line break beyond the widest line is only looked at after a cut.
        const QStringView widest = firstCharacters(rest, WrappedLineWidth);
        const qsizetype lineBreak = widest.indexOf(CarriageReturn);
        if (lineBreak >= 0) {
            printPiece(printer, rest.first(lineBreak), zone);
            // The character after the carriage return is its line feed.
            rest = rest.sliced(std::min(lineBreak + 2, rest.size()));
            continue;
        }
        if (widest.size() == rest.size()) {
            printPiece(printer, rest, zone);
            return;
        }
        // A blank right after the widest line still ends it.
        const qsizetype blank = firstCharacters(rest, WrappedLineWidth + 1).lastIndexOf(Blank);
        if (blank < 0) {
            // One word wider than a line: cutting it is the only way to go on.
            printPiece(printer, widest, zone);
            rest = rest.sliced(widest.size());
            continue;
        }
        // A blank leading the rest is dropped without a line.
        if (blank > 0)
            printPiece(printer, rest.first(blank), zone);
        rest = rest.sliced(blank + 1);
    }
}

}  // namespace qd::printing
