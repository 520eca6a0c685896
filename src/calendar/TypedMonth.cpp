#include "calendar/TypedMonth.h"

namespace qd::calendar {
namespace {

// The buffer that opens each month, January first. Each ends with the
// letter typed last, so a buffer is read whole whichever letter came last.
constexpr const char16_t* MonthLetters[] = {u"JA", u"F", u"MAR", u"AP", u"MAY", u"JUN",
                                             u"JUL", u"AU", u"S",  u"O",  u"N",   u"D"};
// Letters after which an unfinished name waits for the next letter; after
// any other the buffer is emptied.
constexpr QStringView WaitingLetters = u"AJMU";
constexpr QStringView ReadLetters = u"ADFJLMNOPRSUY";

}  // namespace

bool isMonthLetter(QChar key)
{
    return ReadLetters.contains(key.toUpper());
}

TypedMonth typedMonth(const QString& buffer)
{
    for (int month = 1; month <= 12; ++month)
        if (buffer == QStringView(MonthLetters[month - 1]))
            return {month, false};
    return {0, !buffer.isEmpty() && WaitingLetters.contains(buffer.back())};
}

}  // namespace qd::calendar
