// Finds a piece of ASCII text in bytes, ignoring ASCII letter case: the
// search's test on texts that hold only ASCII, where this gives the same
// answer as Unicode case folding, without decoding them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace qd::search {

class AsciiMatcher {
public:
    // `folded`: ASCII only, already in lower case, not empty.
    explicit AsciiMatcher(QByteArray folded);

    // Where the piece first stands in `text` at or after `from`; -1 when nowhere.
    qsizetype indexIn(QByteArrayView text, qsizetype from) const;
    qsizetype size() const { return piece_.size(); }

private:
    QByteArray piece_;
    char first_;       // the piece's first letter in lower case
    char firstUpper_;  // and in upper case (the same byte for a non-letter)
};

// Whether the bytes hold only ASCII characters.
bool isAscii(QByteArrayView text);

}  // namespace qd::search
