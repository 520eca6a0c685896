#include "shared/CharacterLimit.h"

#include "shared/Characters.h"

namespace qd {

CharacterLimit::CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

QValidator::State CharacterLimit::validate(QString& input, int& pos) const
{
    if (input.contains(QChar(u'\0')))
        return Invalid;
    const qsizetype excess = characterCount(input) - limit_;
    if (excess <= 0)
        return Acceptable;
    // The line edit leaves the cursor right after what was just typed or
    // pasted; the text before that was within the limit.
    const QStringView cut = lastCharacters(QStringView(input).first(pos), excess);
    if (characterCount(cut) < excess)
        return Invalid;
    pos -= int(cut.size());
    input.remove(pos, cut.size());
    return Acceptable;
}

}  // namespace qd
