#include "printing/PrintLayout.h"

#include "shared/Characters.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace qd::printing {
namespace {

constexpr QChar CarriageReturn = u'\r';

// Where a line may be cut: a blank, or a tab, which parts words as a blank
// does. The gap itself is not printed.
qsizetype lastGap(QStringView text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (text[i] == u' ' || text[i] == u'\t')
            return i;
    return -1;
}

// The next printed line of a text being wrapped.
struct LineCut {
    QStringView line;
    qsizetype next = 0;       // where the rest of the text begins
    bool atGap = false;       // the line ends at a gap, which is not printed
};

// The next line by the count of characters alone: up to a line break among
// the first WrappedLineWidth characters, else the whole of a short text,
// else up to its last gap that keeps the line within that count (a gap right
// after the widest line still ends it), else a word wider than a line cut at
// that count. A line break further on is only looked at after a cut.
LineCut cutByCharacters(QStringView rest)
{
    const QStringView widest = firstCharacters(rest, WrappedLineWidth);
    const qsizetype lineBreak = widest.indexOf(CarriageReturn);
    // The character after the carriage return is its line feed.
    if (lineBreak >= 0)
        return {rest.first(lineBreak), std::min(lineBreak + 2, rest.size())};
    if (widest.size() == rest.size())
        return {rest, rest.size()};
    const qsizetype gap = lastGap(firstCharacters(rest, WrappedLineWidth + 1));
    if (gap < 0)
        return {widest, widest.size()};
    return {rest.first(gap), gap + 1, true};
}

// A line too wide for the paper ends at its last gap that lets it fit, so
// that a word that fits on a line of its own goes to the next one whole. A
// first word wider than the whole line is cut where the paper ends (after
// one character at least, so that the text always gets printed).
LineCut cutToFit(QStringView line, const std::function<bool(QStringView)>& fits)
{
    for (qsizetype gap = lastGap(line); gap >= 0; gap = lastGap(line.first(gap))) {
        if (fits(line.first(gap)))
            return {line.first(gap), gap + 1, true};
    }
    qsizetype fitting = 1;
    qsizetype tooMany = characterCount(line);
    while (tooMany - fitting > 1) {
        const qsizetype middle = (fitting + tooMany) / 2;
        (fits(firstCharacters(line, middle)) ? fitting : tooMany) = middle;
    }
    const QStringView cut = firstCharacters(line, fitting);
    return {cut, cut.size()};
}

// The zone steps that take a fresh line to the start of `zone`.
std::vector<platform::PrintPart> toZoneStart(int zone)
{
    return std::vector<platform::PrintPart>(std::size_t(zone - 1), platform::ZoneStep{});
}

// Prints `text` wrapped, one line per piece; the first piece goes on from the
// print position reached when `continuesLine`, every other piece starts a
// fresh line in zone `zone`. Returns the number of lines printed that hold
// text, the line it went on counted among them.
int printWrapped(platform::Printer& printer, QStringView text, int zone, bool continuesLine)
{
    int printedLines = 0;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        std::vector<platform::PrintPart> parts = continuesLine ? std::vector<platform::PrintPart>() : toZoneStart(zone);
        const auto fits = [&](QStringView piece) {
            parts.emplace_back(piece.toString());
            const bool fitting = printer.fitsOnLine(parts);
            parts.pop_back();
            return fitting;
        };
        LineCut cut = cutByCharacters(rest);
        if (!fits(cut.line))
            cut = cutToFit(cut.line, fits);
        rest = rest.sliced(cut.next);
        // A gap leading the rest is dropped without a line; an empty line
        // of the text is printed, but is no body line.
        if (cut.line.isEmpty() && cut.atGap)
            continue;
        if (!cut.line.isEmpty() || continuesLine)
            ++printedLines;
        if (!cut.line.isEmpty())
            parts.emplace_back(cut.line.toString());
        printer.print({std::move(parts), true});
        continuesLine = false;
    }
    return printedLines;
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
    vars().PrintedLineCount += printWrapped(printer, text, zone, false);
}

int PrintTextWrappedOnLine(platform::Printer& printer, const QString& text, int zone)
{
    if (text.isEmpty()) {
        printer.print({});
        return 1;
    }
    return printWrapped(printer, text, zone, true);
}

}  // namespace qd::printing
