#include "search/TextPattern.h"

#include <QStringList>

namespace qd::search {

// A matcher per piece prepares its skip table once, so a search through
// long details tests only a fraction of their characters.
TextPattern::TextPattern(const QString& typed)
{
    for (const QString& piece : typed.split(QLatin1Char('*'), Qt::SkipEmptyParts))
        pieces_.emplace_back(piece, Qt::CaseInsensitive);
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

}  // namespace qd::search
