#include "search/TextPattern.h"

namespace qd::search {

TextPattern::TextPattern(const QString& typed) : pieces_(typed.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {}

// The pattern is open at both ends, so each piece may take its first place
// after the piece before it: no later place could leave more room for the rest.
bool TextPattern::matches(QStringView text) const
{
    qsizetype from = 0;
    for (const QString& piece : pieces_) {
        const qsizetype at = text.indexOf(piece, from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        from = at + piece.size();
    }
    return true;
}

}  // namespace qd::search
