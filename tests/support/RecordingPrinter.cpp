/*
 * Follows a print position through the statements and stores each text with the document, page,
 * line and column where it starts. print() and fitsOnLine() share columnAfter(), so measuring and
 * printing agree on the width. The number of ended documents serves as the number of the current
 * one, and lines() rebuilds a document's look from the stored texts.
 */
#include "support/RecordingPrinter.h"

#include <utility>

namespace qd::test {

qsizetype RecordingPrinter::columnAfter(qsizetype column, const platform::PrintPart& part)
{
    // With zones of 14 columns, columns 0 to 13 lead to 14, and column 14 leads on to 28.
    const auto nextZoneStart = [column] { return (column / platform::ZoneColumns + 1) * platform::ZoneColumns; };
    if (std::holds_alternative<platform::ZoneStep>(part))
        return nextZoneStart();
    if (const auto* to = std::get_if<platform::ToZone>(&part)) {
        const qsizetype start = (to->zone - 1) * platform::ZoneColumns;
        // Zone 3 starts at column 28: from column 20 the position moves there, but from 30 it is
        // already past and goes to 42.
        return column <= start ? start : nextZoneStart();
    }
    return column + std::get<QString>(part).size();
}

void RecordingPrinter::print(const platform::PrintStatement& statement)
{
    for (const platform::PrintPart& part : statement.parts) {
        // The text is stored before the column moves, so it keeps its start; zone parts only move
        // the position.
        if (const auto* text = std::get_if<QString>(&part))
            texts.push_back({documentsEnded, page_, line_, column_, *text, fontSize_, strikethru_});
        column_ = int(columnAfter(column_, part));
    }
    if (statement.endsLine) {
        lineEnds.push_back({documentsEnded, page_, line_, fontSize_});
        ++line_;
        column_ = 0;
    }
}

bool RecordingPrinter::fitsOnLine(const std::vector<platform::PrintPart>& parts)
{
    qsizetype column = column_;
    for (const platform::PrintPart& part : parts)
        column = columnAfter(column, part);
    return column <= lineColumns;
}

void RecordingPrinter::newPage()
{
    // line_ runs on, as lines are counted within the document and not the page.
    ++pageBreaks;
    ++page_;
    column_ = 0;
}

bool RecordingPrinter::finishDocument(int lines)
{
    ++documentsEnded;
    documentLines_.push_back(lines);
    // The flag is read and cleared in one step, so just one document fails.
    return !std::exchange(failNextDocument, false);
}

bool RecordingPrinter::endDoc()
{
    const int lines = line_;
    line_ = 0;
    column_ = 0;
    page_ = 0;
    return finishDocument(lines);
}

void RecordingPrinter::abortDoc()
{
    // documentsEnded does not rise on an abort, so the next document takes the same number; what
    // the aborted one left would mix with it.
    const auto current = [this](const auto& item) { return item.document == documentsEnded; };
    std::erase_if(texts, current);
    std::erase_if(lineEnds, current);
    ++documentsAborted;
    line_ = 0;
    column_ = 0;
    page_ = 0;
}

bool RecordingPrinter::printImage(const QImage& image)
{
    images.push_back(image);
    return finishDocument(0);
}

QStringList RecordingPrinter::lines(int document) const
{
    QStringList result;
    for (const PrintedText& t : texts) {
        if (t.document != document)
            continue;
        while (result.size() <= t.line)
            result << QString();
        QString& line = result[t.line];
        // Pads up to the start column, then overprints: "XY" at column 2 of "abcdef" gives
        // "abXYef".
        if (line.size() < t.column)
            line = line.leftJustified(t.column);
        line = line.left(t.column) + t.text + line.mid(t.column + t.text.size());
    }
    // Lines ended without any text (blank lines at the end) still count.
    const int ended = document < documentsEnded ? documentLines_[std::size_t(document)] : line_;
    while (result.size() < ended)
        result << QString();
    for (QString& line : result)
        while (line.endsWith(u' '))
            line.chop(1);
    return result;
}

}  // namespace qd::test
