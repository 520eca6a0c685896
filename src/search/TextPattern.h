// What the user typed into a search box, as a test on an entry's text: the
// typed text may stand anywhere in it, "*" stands for any run of characters
// and every other character only for itself. Letter case is ignored by the
// Unicode rules, so "é" finds "É".
#pragma once

#include <QString>
#include <QStringMatcher>

#include <vector>

namespace qd::search {

class TextPattern {
public:
    explicit TextPattern(const QString& typed);

    bool matches(QStringView text) const;

private:
    std::vector<QStringMatcher> pieces_;  // the texts between the stars, none empty
};

}  // namespace qd::search
