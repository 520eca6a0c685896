// What every text print shares: the font sizes, the zones of labels and
// values, the standard heading block and the wrapping of details texts.
//
// vars().PrintedLineCount counts body lines on the current page. The heading
// routines leave it alone: a document that uses it sets it to 0 before its
// heading block; PrintTextWrapped adds its own lines.
#pragma once

#include "platform/Printer.h"
#include "shared/Date.h"

#include <QString>

namespace qd::printing {

// Font sizes in points.
constexpr double NameDateFontSize = 12;      // the name line and the date line(s)
constexpr double SectionTitleFontSize = 9;
constexpr double BodyFontSize = 8;

constexpr int LabelZone = 2;  // headings and field labels
constexpr int ValueZone = 4;  // values, entry texts and wrapped details

// Longest line, in characters, that PrintTextWrapped prints.
constexpr int WrappedLineWidth = 98;

// The whole heading block: three blank lines at the printer's current size,
// the name line, a blank line, the document's date, the section title. Leaves
// the printer at the body font size on a fresh line.
void PrintHeadingBlock(platform::Printer& printer, const QString& userName, Date documentDate,
                       const QString& sectionTitle);

// The block's two ends, for a document that puts its own lines between them
// in place of the blank line and the date line.
// Three blank lines at the current size, then "Quillday for <userName>" at 12 points.
void PrintHeadingNameLine(platform::Printer& printer, const QString& userName);
// A blank line and the section title at 9 points, then a blank line at the body size.
void PrintHeadingSectionTitle(platform::Printer& printer, const QString& sectionTitle);

// The block up to its date line: the name line, a blank line and the
// document's date, at 12 points.
void PrintHeadingNameAndDate(platform::Printer& printer, const QString& userName, Date documentDate);
// How a listing's later section begins: a blank line at the body size, the
// title at 9 points, a blank line at the body size.
void PrintLaterSectionTitle(platform::Printer& printer, const QString& sectionTitle);

// Prints a details text from the start of a fresh line in the value zone,
// breaking it at its line breaks and, where a line is longer than
// WrappedLineWidth characters or would run past the paper's printable width,
// at its last blank (or tab) that keeps it within both; only a word wider
// than a whole line is cut, where the line ends. A blank line in the text prints an
// empty line. Adds 1 to vars().PrintedLineCount for every non-empty line
// printed. Uses the printer's current font size and strike-through setting.
void PrintTextWrapped(platform::Printer& printer, const QString& text);
// The same wrapping with every line starting in zone `zone` (help pages print
// their bodies in the label zone).
void PrintTextWrappedInZone(platform::Printer& printer, const QString& text, int zone);
// The same wrapping for a text that goes on from where the current line has
// got to: the lines after its first start in zone `zone`. Ends the line even
// for an empty text. Returns the number of lines printed that hold text, the
// line it went on counted among them; vars().PrintedLineCount leaves them to
// the caller.
int PrintTextWrappedOnLine(platform::Printer& printer, const QString& text, int zone);

}  // namespace qd::printing
