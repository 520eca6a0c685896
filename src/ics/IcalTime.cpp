/*
 * Converts the planner's dates to libical times and back, and reads short dates typed as text.
 * Times going out carry no zone; times coming in are checked first, then moved to the computer's
 * clock if they have a zone, and only then held against the storable years.
 */
#include "ics/IcalTime.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace qd::ics {
namespace {

constexpr int FirstYear = 100;
constexpr int LastYear = 9999;

bool inStorableYears(int year) { return year >= FirstYear && year <= LastYear; }

// A date or time of day no clock shows (31 February, 9:75) is a fault of
// the file: read on, it would roll over onto another day. A second of 60 is
// a leap second.
bool onTheCalendar(const icaltimetype& time)
{
    return QDate::isValid(time.year, time.month, time.day)
           && (time.is_date
               || (time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 && time.second >= 0
                   && time.second <= 60));
}

}  // namespace

bool pastCarriedYears(const icaltimetype& time)
{
    // True for 3001 through 9999; the year 3000 itself is still carried.
    return time.year > LastCarriedYear && inStorableYears(time.year);
}

icaltimetype floatingDateTime(Date moment)
{
    // dateValue starts from the null time, which has no zone, so the result stays floating.
    icaltimetype time = dateValue(moment);
    time.is_date = 0;
    time.hour = moment.hour();
    time.minute = moment.minute();
    time.second = moment.second();
    return time;
}

icaltimetype dateValue(Date day)
{
    icaltimetype time = icaltime_null_time();
    time.year = day.year();
    time.month = int(day.month());
    time.day = int(day.day());
    time.is_date = 1;
    return time;
}

std::optional<Date> localMoment(icaltimetype time)
{
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time) || !onTheCalendar(time))
        return std::nullopt;
    if (!time.is_date && time.zone) {
        // UTC or a zone of the file: the same instant on the computer's clock.
        const QDateTime local = QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(time, time.zone)).toLocalTime();
        const QDate day = local.date();
        const QTime clock = local.time();
        time = icaltime_null_time();
        time.year = day.year();
        time.month = day.month();
        time.day = day.day();
        time.hour = clock.hour();
        time.minute = clock.minute();
        time.second = clock.second();
    }
    // Checked after the conversion, which can cross a year's end: 00:30 UTC on 1 January 100 falls
    // in the year 99 west of Greenwich.
    if (!inStorableYears(time.year))
        return std::nullopt;
    const Date day = Date::fromYmd(time.year, unsigned(time.month), unsigned(time.day));
    if (time.is_date)
        return day;
    // A leap second runs over: 23:59:60 gives 82800 + 3540 + 60 = 86400 seconds, the next day's
    // midnight.
    return day.addSeconds(time.hour * 3600LL + time.minute * 60LL + time.second);
}

std::optional<Date> parseShortDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The month comes first, so 3/4/2024 is 4 March. 2/30/2024 fits the pattern but is no valid
    // date.
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    if (!date.isValid() || !inStorableYears(date.year()))
        return std::nullopt;
    return Date::fromYmd(date.year(), unsigned(date.month()), unsigned(date.day()));
}

}  // namespace qd::ics
