// The planner's date-time value: an OLE Automation date (days since
// 30 December 1899, the fraction being the time of day), held as whole
// seconds so that slot times never drift and comparisons are exact.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace qd {

class Date {
public:
    static constexpr std::int64_t SecondsPerDay = 86400;

    constexpr Date() = default;

    // Midnight of the given day number (0 = 30 December 1899).
    static constexpr Date fromDayNumber(std::int64_t days) { return Date(days * SecondsPerDay); }
    static constexpr Date fromSeconds(std::int64_t secondsSinceEpoch) { return Date(secondsSinceEpoch); }
    static constexpr Date fromYmd(int year, unsigned month, unsigned day)
    {
        return fromDays(std::chrono::sys_days(std::chrono::year_month_day(
            std::chrono::year(year), std::chrono::month(month), std::chrono::day(day))));
    }
    static constexpr Date fromYmdHms(int year, unsigned month, unsigned day, int hour, int minute, int second)
    {
        return fromYmd(year, month, day).addSeconds(hour * 3600LL + minute * 60LL + second);
    }
    static constexpr Date fromDays(std::chrono::sys_days days)
    {
        return fromDayNumber((days - epoch()).count());
    }
    // The OLE value as stored by other tools; before the epoch the whole part
    // counts back while the fraction still counts forward from midnight.
    static Date fromOle(double ole);

    double ole() const;
    constexpr std::int64_t secondsSinceEpoch() const { return seconds_; }
    // The day this moment falls on (midnight of it, counted from the epoch).
    constexpr std::int64_t wholeDay() const { return floorDiv(seconds_, SecondsPerDay); }

    constexpr Date datePart() const { return fromDayNumber(wholeDay()); }
    constexpr std::int64_t secondsIntoDay() const { return seconds_ - wholeDay() * SecondsPerDay; }
    constexpr std::chrono::sys_days sysDays() const { return epoch() + std::chrono::days(wholeDay()); }
    constexpr std::chrono::year_month_day ymd() const { return std::chrono::year_month_day(sysDays()); }

    constexpr int year() const { return int(ymd().year()); }
    constexpr unsigned month() const { return unsigned(ymd().month()); }
    constexpr unsigned day() const { return unsigned(ymd().day()); }
    constexpr int hour() const { return int(secondsIntoDay() / 3600); }
    constexpr int minute() const { return int(secondsIntoDay() / 60 % 60); }
    constexpr int second() const { return int(secondsIntoDay() % 60); }
    // 1 = Sunday ... 7 = Saturday
    constexpr unsigned weekdaySundayFirst() const { return std::chrono::weekday(sysDays()).c_encoding() + 1; }
    // 1 = Monday ... 7 = Sunday
    constexpr unsigned weekdayMondayFirst() const { return std::chrono::weekday(sysDays()).iso_encoding(); }

    constexpr Date addSeconds(std::int64_t n) const { return Date(seconds_ + n); }
    constexpr Date addMinutes(std::int64_t n) const { return addSeconds(n * 60); }
    constexpr Date addHours(std::int64_t n) const { return addSeconds(n * 3600); }
    constexpr Date addDays(std::int64_t n) const { return addSeconds(n * SecondsPerDay); }
    // Clamped to the target month's last day: 31 January + 1 month is the
    // last day of February. The time of day is kept.
    constexpr Date addMonths(int n) const
    {
        using namespace std::chrono;
        const year_month target = year_month(ymd().year(), ymd().month()) + months(n);
        const auto lastDay = year_month_day_last(target.year(), month_day_last(target.month())).day();
        const year_month_day result(target.year(), target.month(), std::min(ymd().day(), lastDay));
        return fromDays(sys_days(result)).addSeconds(secondsIntoDay());
    }

    constexpr bool isSameDay(Date other) const { return wholeDay() == other.wholeDay(); }

    friend constexpr bool operator==(Date a, Date b) { return a.seconds_ == b.seconds_; }
    friend constexpr bool operator!=(Date a, Date b) { return a.seconds_ != b.seconds_; }
    friend constexpr bool operator<(Date a, Date b) { return a.seconds_ < b.seconds_; }
    friend constexpr bool operator<=(Date a, Date b) { return a.seconds_ <= b.seconds_; }
    friend constexpr bool operator>(Date a, Date b) { return a.seconds_ > b.seconds_; }
    friend constexpr bool operator>=(Date a, Date b) { return a.seconds_ >= b.seconds_; }

private:
    constexpr explicit Date(std::int64_t seconds) : seconds_(seconds) {}
    static constexpr std::chrono::sys_days epoch()
    {
        return std::chrono::sys_days(std::chrono::year_month_day(
            std::chrono::year(1899), std::chrono::December, std::chrono::day(30)));
    }
    static constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
    {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }

    std::int64_t seconds_ = 0;  // seconds since 30 December 1899 00:00
};

// The days a calendar file holds: the years 100 to 9999. Nothing steps
// past them, since no entry could be stored there.
inline constexpr Date FirstCalendarDay = Date::fromYmd(100, 1, 1);
inline constexpr Date LastCalendarDay = Date::fromYmd(9999, 12, 31);
constexpr bool isCalendarDay(Date d)
{
    return d.wholeDay() >= FirstCalendarDay.wholeDay() && d.wholeDay() <= LastCalendarDay.wholeDay();
}

static_assert(Date::fromYmd(1899, 12, 30).wholeDay() == 0);
static_assert(FirstCalendarDay.wholeDay() == -657434 && LastCalendarDay.wholeDay() == 2958465);
static_assert(Date::fromYmd(2001, 1, 1).wholeDay() == 36892);
static_assert(Date::fromYmd(2001, 1, 31).addMonths(1) == Date::fromYmd(2001, 2, 28));
static_assert(Date::fromYmd(2001, 3, 4).weekdaySundayFirst() == 1);

}  // namespace qd
