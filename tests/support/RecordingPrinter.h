// A printer that keeps what was printed. Positions are counted in
// characters: a column is one character wide, so a text starting at column
// 14 stands in zone 2. Its paper is as wide as a test makes it.
#pragma once

#include "platform/Printer.h"

#include <QStringList>

#include <limits>
#include <vector>

namespace qd::test {

struct PrintedText {
    int document = 0;   // 0-based, counted by endDoc
    int page = 0;       // 0-based within the document
    int line = 0;       // 0-based within the document
    int column = 0;     // 0-based start column
    QString text;
    double fontSize = 0;
    bool strikethru = false;

    // 1-based zone when the text starts on a zone boundary, else 0.
    int zone() const { return column % platform::ZoneColumns == 0 ? column / platform::ZoneColumns + 1 : 0; }
};

// The end of a printed line, empty or not: a line is as tall as the font
// size in force when it ends.
struct PrintedLine {
    int document = 0;
    int page = 0;
    int line = 0;
    double fontSize = 0;
};

class RecordingPrinter final : public platform::Printer {
public:
    std::vector<PrintedText> texts;
    std::vector<PrintedLine> lineEnds;
    std::vector<QImage> images;
    int documentsEnded = 0;
    int documentsAborted = 0;
    int pageBreaks = 0;
    // Makes the next document (endDoc or printImage) fail: it is recorded and
    // counted as usual, but reported as not made. Turns itself off.
    bool failNextDocument = false;
    // The printable width in columns; by default wider than any line, so
    // that only the layout's own rules break lines.
    int lineColumns = std::numeric_limits<int>::max();

    void print(const platform::PrintStatement& statement) override;
    bool fitsOnLine(const std::vector<platform::PrintPart>& parts) override;
    void setFontSize(double points) override { fontSize_ = points; }
    double fontSize() const override { return fontSize_; }
    void setFontStrikethru(bool on) override { strikethru_ = on; }
    bool fontStrikethru() const override { return strikethru_; }
    void newPage() override;
    bool endDoc() override;
    void abortDoc() override;
    bool printImage(const QImage& image) override;

    // The lines of one document as they would look in a fixed-width font,
    // blank lines included, trailing blanks dropped.
    QStringList lines(int document = 0) const;

private:
    // Where `part` leaves the print position `column`.
    static qsizetype columnAfter(qsizetype column, const platform::PrintPart& part);
    // Ends the current document; whether it was made.
    bool finishDocument(int lines);

    double fontSize_ = 10;
    bool strikethru_ = false;
    int line_ = 0;
    int column_ = 0;
    int page_ = 0;
    std::vector<int> documentLines_;  // lines of each ended document
};

}  // namespace qd::test
