// Text limits count characters (code points), as the calendar file's length
// checks do, never UTF-16 units; a cut never falls inside a surrogate pair.
// A lone surrogate counts as one character.
#pragma once

#include <QStringView>

namespace qd {

qsizetype characterCount(QStringView text);
// The first (last) `count` characters of `text`, or all of it when shorter.
QStringView firstCharacters(QStringView text, qsizetype count);
QStringView lastCharacters(QStringView text, qsizetype count);

}  // namespace qd
