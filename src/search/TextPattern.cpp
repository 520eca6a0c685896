#include "search/TextPattern.h"

#include <QStringList>

namespace qd::search {

// A matcher per piece prepares its skip table once, so a search through
// long details tests only a fraction of their characters.
TextPattern::TextPattern(const QString& typed)
{
    for (const QString& piece : typed.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        pieces_.emplace_back(piece, Qt::CaseInsensitive);
        // Folded, some letters beyond ASCII become ASCII ones (the Kelvin
        // sign is "k"), and they find those in an ASCII text.
        const QString folded = piece.toCaseFolded();
        if (!isAscii(folded.toUtf8()))
            asciiTextCanMatch_ = false;
        else
            asciiPieces_.emplace_back(folded.toLatin1());
    }
}

// The pattern is open at both ends, so each piece may take its first place
// after the piece before it: no later place could leave more room for the rest.
bool TextPattern::matches(QStringView text) const
{
    qsizetype from = 0;
    for (const QStringMatcher& piece : pieces_) {
        const qsizetype at = piece.indexIn(text, from);
        if (at < 0)
            return false;
        from = at + piece.pattern().size();
    }
    return true;
}

// Most texts are ASCII, and in ASCII case folding is ASCII's own: those are
// matched on their bytes. Only a text with other characters is decoded.
bool TextPattern::matchesUtf8(QByteArrayView text) const
{
    if (!isAscii(text))
        return matches(QString::fromUtf8(text));
    if (!asciiTextCanMatch_)
        return false;
    qsizetype from = 0;
    for (const AsciiMatcher& piece : asciiPieces_) {
        const qsizetype at = piece.indexIn(text, from);
        if (at < 0)
            return false;
        from = at + piece.size();
    }
    return true;
}

}  // namespace qd::search
