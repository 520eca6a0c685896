// The printer as the documents drive it: print statements made of texts and
// zone steps, font size, strike-through, page breaks, the end of a document,
// and the picture of a window.
#pragma once

#include <QImage>
#include <QString>

#include <variant>
#include <vector>

namespace qd::platform {

// Moves the print position to the start of the next print zone to its right.
// Zones are 14 columns wide, a column being the current font's average
// character width; zone 1 starts at the left margin.
struct ZoneStep {
    friend bool operator==(ZoneStep, ZoneStep) = default;
};
// Moves the print position to the start of zone `zone` (1-based) when it has
// not got past that start; from beyond it, steps as ZoneStep does. A column
// may then stand in its zone whatever the widths of the texts before it.
struct ToZone {
    int zone = 1;
    friend bool operator==(ToZone, ToZone) = default;
};
using PrintPart = std::variant<ZoneStep, ToZone, QString>;

struct PrintStatement {
    std::vector<PrintPart> parts;  // printed in order; texts follow each other without a gap
    bool endsLine = true;          // false: the next statement continues this line
};

constexpr int ZoneColumns = 14;

// A statement that prints `text` at the start of zone `zone` (1-based) of a
// fresh line and ends the line.
PrintStatement atZone(int zone, const QString& text);
// A statement that prints nothing and ends the line.
PrintStatement blankLine();

class Printer {
public:
    virtual ~Printer() = default;
    virtual void print(const PrintStatement& statement) = 0;
    // Whether `parts`, printed from the current print position in the
    // current font, would end within the page's printable width; prints
    // nothing. Texts are measured as this printer draws them, so a layout
    // can break its lines where the paper ends.
    virtual bool fitsOnLine(const std::vector<PrintPart>& parts) = 0;
    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontStrikethru(bool on) = 0;
    virtual bool fontStrikethru() const = 0;
    virtual void newPage() = 0;
    // Sends the document; the next statement begins a new one. False when
    // the document could not be made (the printer or the file would not
    // open, or would not take the document); the caller tells the user.
    // Ending a document that printed nothing is no failure.
    virtual bool endDoc() = 0;
    // Drops the document begun so far: nothing of it is printed or saved,
    // and the next statement begins a new one.
    virtual void abortDoc() = 0;
    // Prints the picture of a window as a document of its own; false as for endDoc.
    virtual bool printImage(const QImage& image) = 0;
};

}  // namespace qd::platform
