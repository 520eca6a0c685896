#include "ics/InputLimits.h"

namespace qd::ics {
namespace {

bool continuesALine(const QByteArray& text, qsizetype at)
{
    return at < text.size() && (text[at] == ' ' || text[at] == '\t');
}

// The property a line holds: its text up to the first ':' or ';'.
QString propertyName(QByteArrayView line)
{
    const qsizetype end = std::min(line.indexOf(':') < 0 ? line.size() : line.indexOf(':'),
                                   line.indexOf(';') < 0 ? line.size() : line.indexOf(';'));
    return QString::fromUtf8(line.first(std::min<qsizetype>(end, 40))).trimmed();
}

}  // namespace

// A text with no overlong line is given back as it is, not copied.
QByteArray withoutOverlongLines(const QByteArray& text, QStringList& leftOut)
{
    QByteArray kept;
    bool cut = false;
    qsizetype lineNumber = 1;
    for (qsizetype start = 0; start < text.size();) {
        // One logical line: the physical line and the folded ones after it.
        qsizetype end = start;
        qsizetype physicalLines = 0;
        do {
            const qsizetype newline = text.indexOf('\n', end);
            end = newline < 0 ? text.size() : newline + 1;
            ++physicalLines;
        } while (continuesALine(text, end));
        const QByteArrayView line(text.constData() + start, end - start);
        if (line.size() > MaxLineBytes) {
            if (!cut)
                kept = text.left(start);
            cut = true;
            leftOut << QStringLiteral("line %1 (%2): %3 bytes long, more than the %4 read in one line")
                           .arg(lineNumber).arg(propertyName(line)).arg(line.size()).arg(MaxLineBytes);
        } else if (cut) {
            kept += line;
        }
        lineNumber += physicalLines;
        start = end;
    }
    return cut ? kept : text;
}

}  // namespace qd::ics
