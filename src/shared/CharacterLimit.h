// Holds a line edit to a number of characters (code points, see
// Characters.h) and keeps NUL out of it: the file's length check stops
// counting at a NUL, so one would let any text past the limit.
#pragma once

#include <QValidator>

namespace qd {

class CharacterLimit final : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent);

    // Text typed or pasted beyond the limit is cut from its end, so a paste
    // keeps as many of its first characters as fit and a key at the limit
    // does nothing. Text holding a NUL is refused whole.
    State validate(QString& input, int& pos) const override;

private:
    int limit_;
};

}  // namespace qd
