// What the user typed into a search box, as a test on an entry's text: the
// typed text may stand anywhere in it, "*" stands for any run of characters
// and every other character only for itself. Letter case is ignored by the
// Unicode rules, so "é" finds "É".
#pragma once

#include "search/AsciiMatcher.h"

#include <QByteArrayView>
#include <QString>
#include <QStringMatcher>

#include <vector>

namespace qd::search {

class TextPattern {
public:
    explicit TextPattern(const QString& typed);

    bool matches(QStringView text) const;
    // The same answer for the text's UTF-8 bytes (bytes that are not UTF-8
    // are read as QString::fromUtf8 reads them).
    bool matchesUtf8(QByteArrayView text) const;

private:
    std::vector<QStringMatcher> pieces_;  // the texts between the stars, none empty
    // The pieces case-folded, for a text of ASCII only, where no other
    // character can stand: empty when a folded piece holds one beyond ASCII,
    // as no such text can then match.
    std::vector<AsciiMatcher> asciiPieces_;
    bool asciiTextCanMatch_ = true;
};

}  // namespace qd::search
