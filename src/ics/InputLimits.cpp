#include "ics/InputLimits.h"

#include <QIODevice>

namespace qd::ics {
namespace {

// Read in pieces of this size: a line at a time costs an allocation per line.
constexpr qsizetype PieceBytes = 64 * 1024;

// The property a line holds: its text up to the first ':' or ';'.
QString propertyName(QByteArrayView line)
{
    const qsizetype end = std::min(line.indexOf(':') < 0 ? line.size() : line.indexOf(':'),
                                   line.indexOf(';') < 0 ? line.size() : line.indexOf(';'));
    return QString::fromUtf8(line.first(std::min<qsizetype>(end, 40))).trimmed();
}

// The text of `in` a piece at a time, from which whole lines are taken.
class Pieces {
public:
    explicit Pieces(QIODevice& in) : in_(in) {}

    // The next line with its folded continuations; empty at the end.
    QByteArrayView nextLine()
    {
        qsizetype from = start_;
        for (;;) {
            const qsizetype newline = text_.indexOf('\n', from);
            if (newline >= 0 && newline + 1 < text_.size()) {
                if (text_[newline + 1] == ' ' || text_[newline + 1] == '\t') {
                    from = newline + 1;
                    continue;
                }
                return take(newline + 1);
            }
            if (atEnd_)
                return take(newline >= 0 ? newline + 1 : text_.size());
            // The line, or whether the next one continues it, lies in the next piece.
            const qsizetype offset = (newline >= 0 ? newline : text_.size()) - start_;
            readPiece();
            from = start_ + offset;
        }
    }

private:
    QByteArrayView take(qsizetype end)
    {
        const QByteArrayView line(text_.constData() + start_, end - start_);
        start_ = end;
        return line;
    }

    void readPiece()
    {
        text_.remove(0, start_);
        start_ = 0;
        const QByteArray piece = in_.read(PieceBytes);
        atEnd_ = piece.isEmpty();
        text_ += piece;
    }

    QIODevice& in_;
    QByteArray text_;
    qsizetype start_ = 0;
    bool atEnd_ = false;
};

}  // namespace

void forEachKeptLine(QIODevice& in, QStringList& leftOut, const std::function<void(QByteArrayView line)>& visit)
{
    Pieces pieces(in);
    qsizetype lineNumber = 1;
    for (QByteArrayView line = pieces.nextLine(); !line.isEmpty(); line = pieces.nextLine()) {
        // One logical line: the physical line and the folded ones after it.
        if (line.size() > MaxLineBytes) {
            leftOut << QStringLiteral("line %1 (%2): %3 bytes long, more than the %4 read in one line")
                           .arg(lineNumber).arg(propertyName(line)).arg(line.size()).arg(MaxLineBytes);
            lineNumber += line.count('\n') + (line.endsWith('\n') ? 0 : 1);
            continue;
        }
        for (qsizetype start = 0; start < line.size(); ++lineNumber) {
            const qsizetype newline = line.indexOf('\n', start);
            const qsizetype end = newline < 0 ? line.size() : newline + 1;
            visit(line.sliced(start, end - start));
            start = end;
        }
    }
}

}  // namespace qd::ics
