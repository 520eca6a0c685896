/*
 * Writes dates and numbers by walking a pattern from left to right. Each step takes either a
 * 12-hour marker or a run of one repeated letter, appends its text and moves past it. Two facts
 * reach beyond a single step: whether a marker stands anywhere in the pattern, and whether the
 * last date-time letter was an hour. The short date and long time are fixed patterns sent through
 * the same walk.
 */
#include "shared/Format.h"

#include <array>

namespace qd {
namespace {

constexpr std::array<const char*, 7> DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MonthNames = {"January", "February", "March", "April",
                                                    "May", "June", "July", "August",
                                                    "September", "October", "November", "December"};

// Length of the run of letter `letter` (any case) starting at `pos`.
qsizetype runLength(QStringView pattern, qsizetype pos, QChar letter)
{
    qsizetype n = 0;
    // Only the pattern's side is lowered, so callers must pass `letter` in lower case.
    while (pos + n < pattern.size() && pattern[pos + n].toLower() == letter)
        ++n;
    return n;
}

// The 12-hour markers, longest first so that "AM/PM" wins over "A/P".
struct Meridiem {
    qsizetype length = 0;
    bool full = false;  // "AM/PM" rather than "A/P"
    bool upper = false;
};

Meridiem meridiemAt(QStringView pattern, qsizetype pos)
{
    const QStringView rest = pattern.mid(pos);
    if (rest.startsWith(u"am/pm", Qt::CaseInsensitive))
        return {5, true, rest[0].isUpper()};
    if (rest.startsWith(u"a/p", Qt::CaseInsensitive))
        return {3, false, rest[0].isUpper()};
    return {};
}

bool usesTwelveHourClock(QStringView pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (meridiemAt(pattern, i).length > 0)
            return true;
    return false;
}

QString padded(long long number, qsizetype width)
{
    return QString::number(number).rightJustified(width, u'0');
}

}  // namespace

QString Format(Date value, QStringView pattern)
{
    // Settled before the walk, because the marker usually follows the hour it changes, as in "h:nn
    // AM/PM".
    const bool twelveHour = usesTwelveHourClock(pattern);
    const int hour = value.hour();
    // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
    const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;

    QString out;
    bool lastWasHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        // Markers are tried before single letters; otherwise the "m" in "AM/PM" would be written
        // as a month or a minute.
        if (const Meridiem m = meridiemAt(pattern, i); m.length > 0) {
            QString marker = hour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            if (!m.full)
                marker.truncate(1);
            out += m.upper ? marker.toUpper() : marker;
            i += m.length;
            continue;
        }
        const QChar letter = pattern[i].toLower();
        const qsizetype n = runLength(pattern, i, letter);
        switch (letter.unicode()) {
        case 'd':
            if (n >= 4)
                out += QLatin1String(DayNames[value.weekdaySundayFirst() - 1]);
            else if (n == 3)
                out += QLatin1String(DayNames[value.weekdaySundayFirst() - 1]).left(3);
            else
                out += padded(value.day(), n);
            lastWasHour = false;
            break;
        case 'm':
            // Literals leave `lastWasHour` alone, so the colon in "h:mm" still lets "mm" mean
            // minutes. In "m/d" no hour came before, and "m" is the month.
            if (lastWasHour && n <= 2) {
                out += padded(value.minute(), n);
            } else if (n >= 4) {
                out += QLatin1String(MonthNames[value.month() - 1]);
            } else if (n == 3) {
                out += QLatin1String(MonthNames[value.month() - 1]).left(3);
            } else {
                out += padded(value.month(), n);
            }
            lastWasHour = false;
            break;
        case 'n':
            out += padded(value.minute(), std::min<qsizetype>(n, 2));
            lastWasHour = false;
            break;
        case 's':
            out += padded(value.second(), std::min<qsizetype>(n, 2));
            lastWasHour = false;
            break;
        case 'h':
            out += padded(shownHour, std::min<qsizetype>(n, 2));
            lastWasHour = true;
            break;
        case 'y':
            if (n >= 3)
                out += padded(value.year(), 4);
            else if (n == 2)
                out += padded(value.year() % 100, 2);
            else
                out += QString::number(value.sysDays().time_since_epoch().count()
                                       - Date::fromYmd(value.year(), 1, 1).sysDays().time_since_epoch().count() + 1);
            lastWasHour = false;
            break;
        default:
            out += pattern.mid(i, n);
            break;
        }
        // `n` is at least 1, since the character at `i` matches itself, so the walk always
        // advances.
        i += n;
    }
    return out;
}

QString Format(long long value, QStringView pattern)
{
    // With no leading zeros the width is 1 and the whole pattern follows the number. Padding never
    // shortens: 123 under "00" stays "123".
    const qsizetype zeros = runLength(pattern, 0, u'0');
    return padded(value, std::max<qsizetype>(zeros, 1)) + pattern.mid(zeros).toString();
}

QString ShortDate(Date value)
{
    return Format(value, u"m/d/yyyy");
}

QString LongTime(Date value)
{
    return Format(value, u"h:nn:ss AM/PM");
}

}  // namespace qd
