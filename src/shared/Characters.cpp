/*
 * Counts and cuts UTF-16 text by stepping two units over a surrogate pair and one over anything
 * else.
 */
#include "shared/Characters.h"

namespace qd {
namespace {

bool pairStartsAt(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
}

}  // namespace

qsizetype characterCount(QStringView text)
{
    qsizetype characters = 0;
    for (qsizetype at = 0; at < text.size(); at += pairStartsAt(text, at) ? 2 : 1)
        ++characters;
    return characters;
}

QStringView firstCharacters(QStringView text, qsizetype count)
{
    qsizetype end = 0;
    for (; count > 0 && end < text.size(); --count)
        end += pairStartsAt(text, end) ? 2 : 1;
    return text.first(end);
}

QStringView lastCharacters(QStringView text, qsizetype count)
{
    qsizetype start = text.size();
    // For "a", an emoji pair and "b" (4 units), a count of 2 moves start from 4 to 3 to 1.
    for (; count > 0 && start > 0; --count)
        start -= start >= 2 && pairStartsAt(text, start - 2) ? 2 : 1;
    return text.sliced(start);
}

}  // namespace qd
