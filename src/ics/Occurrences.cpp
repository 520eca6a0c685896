#include "ics/Occurrences.h"

#include "ics/IcalTime.h"
#include "ics/ZonedTime.h"
#include "store/Rows.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <memory>

namespace qd::ics {
namespace {

// A rule with COUNT is followed from its start; past this many occurrences
// before the days (ten weeks of one a minute), it is given up.
constexpr int FollowedBeforeTheDays = 100000;

constexpr int PlacesOfADay = store::AppointmentSlots + store::ToDoRows;

struct FreeIterator {
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using RuleIterator = std::unique_ptr<icalrecur_iterator, FreeIterator>;

// Local midnight of `day` as a time like `like`: a date, a floating time or
// a time in the same zone.
icaltimetype sameKindAs(icaltimetype like, Date day)
{
    if (like.is_date)
        return dateValue(day);
    if (!like.zone)
        return floatingDateTime(day);
    const QDateTime midnight(QDate(day.year(), int(day.month()), int(day.day())), QTime(0, 0));
    return icaltime_from_timet_with_zone(midnight.toSecsSinceEpoch(), 0, const_cast<icaltimezone*>(like.zone));
}

class Expansion {
public:
    Expansion(icalcomponent* event, const DateRange& days, const QSet<QString>& moved)
        : days_(days), moved_(moved), start_(zonedTime(event, ICAL_DTSTART_PROPERTY))
    {
        const icaltimetype end = zonedTime(event, ICAL_DTEND_PROPERTY);
        if (!icaltime_is_null_time(end))
            seconds_ = std::max<std::int64_t>(0, secondsBetween(start_, end));
        else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
            seconds_ = std::max(0, icaldurationtype_as_int(icalproperty_get_duration(duration)));
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
            excluded_.insert(occurrenceKey(zonedTime(p)));
    }

    Occurrences run(icalcomponent* event)
    {
        icalproperty* firstRule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        for (icalproperty* p = firstRule; p; p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
            followRule(icalproperty_get_rrule(p));
        // A rule gives the start as its first occurrence; without one, the
        // start is an occurrence beside the extra dates all the same.
        if (!firstRule)
            if (const std::optional<Date> moment = localMoment(start_))
                add(start_, *moment, seconds_);
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY))
            addDate(p);
        std::sort(result_.found.begin(), result_.found.end(),
                  [](const Occurrence& a, const Occurrence& b) { return a.start < b.start; });
        // A date both a rule and an RDATE give is one occurrence.
        result_.found.erase(std::unique(result_.found.begin(), result_.found.end(),
                                        [](const Occurrence& a, const Occurrence& b) { return a.key == b.key; }),
                            result_.found.end());
        return std::move(result_);
    }

private:
    // A day's margin on each side: the rule's times are instants in its own
    // zone, the days are the computer's.
    Date firstSearched() const { return days_.first.addDays(-1); }
    Date lastSearched() const { return days_.last.addDays(2); }

    void followRule(const icalrecurrencetype& rule)
    {
        RuleIterator rules(icalrecur_iterator_new(rule, start_));
        if (!rules)
            return;
        const icaltimetype from = sameKindAs(start_, firstSearched());
        const bool startsLater = icaltime_compare(from, start_) > 0;
        if (startsLater && !icaltime_is_null_time(rule.until) && icaltime_compare(from, rule.until) > 0)
            return;
        // Without COUNT the rule can start at the days: an event repeating
        // every second since 1970 costs no more than one starting today.
        const bool skipped = startsLater && rule.count == 0 && takeUpAt(rules, rule, from);
        int before = 0;
        for (icaltimetype t = icalrecur_iterator_next(rules.get()); !icaltime_is_null_time(t);
             t = icalrecur_iterator_next(rules.get())) {
            t.zone = start_.zone;
            const std::optional<Date> moment = localMoment(t);
            if (!moment)
                continue;
            if (*moment >= lastSearched())
                break;
            if (*moment < firstSearched()) {
                if (!skipped && ++before > FollowedBeforeTheDays) {
                    result_.tooDenseToFollow = true;
                    return;
                }
                continue;
            }
            add(t, *moment, seconds_);
            if (result_.cut)
                break;
        }
    }

    // Makes the rule's next occurrence the first at or after `from`.
    // libical's own set_start() loses a step of hours, minutes or seconds
    // on the way (every 7 hours from 8:30 came back at 0:00, 7:00 ...): such
    // a rule starts again instead, a whole number of its steps later.
    bool takeUpAt(RuleIterator& rules, const icalrecurrencetype& rule, icaltimetype from) const
    {
        const int stepSeconds = rule.freq == ICAL_SECONDLY_RECURRENCE   ? 1
                                : rule.freq == ICAL_MINUTELY_RECURRENCE ? 60
                                : rule.freq == ICAL_HOURLY_RECURRENCE   ? 3600
                                                                        : 0;
        if (stepSeconds == 0)
            return icalrecur_iterator_set_start(rules.get(), from);
        const std::int64_t step = std::int64_t(stepSeconds) * std::max<short>(rule.interval, 1);
        const std::int64_t wallSeconds = std::int64_t(icaltime_as_timet(from)) - std::int64_t(icaltime_as_timet(start_));
        icaltimetype later = start_;
        icaltime_adjust(&later, 0, 0, 0, int(wallSeconds / step * step));
        rules.reset(icalrecur_iterator_new(rule, later));
        return bool(rules);
    }

    void addDate(icalproperty* property)
    {
        const icaltimetype time = zonedTime(property);
        const icaldatetimeperiodtype date = icalproperty_get_rdate(property);
        std::int64_t seconds = seconds_;
        if (icaltime_is_null_time(date.time))
            seconds = icaltime_is_null_time(date.period.end) ? icaldurationtype_as_int(date.period.duration)
                                                              : secondsBetween(date.period.start, date.period.end);
        if (const std::optional<Date> moment = localMoment(time))
            add(time, *moment, std::max<std::int64_t>(0, seconds));
    }

    void add(icaltimetype time, Date moment, std::int64_t seconds)
    {
        const QString key = occurrenceKey(time);
        if (result_.cut || !days_.contains(moment) || excluded_.contains(key) || moved_.contains(key))
            return;
        if (++perDay_[moment.wholeDay()] > PlacesOfADay) {
            result_.cut = true;
            return;
        }
        result_.found.push_back({moment, seconds, key});
    }

    DateRange days_;
    const QSet<QString>& moved_;
    icaltimetype start_;
    std::int64_t seconds_ = 0;
    QSet<QString> excluded_;
    QHash<std::int64_t, int> perDay_;   // occurrences found, by day number
    Occurrences result_;
};

}  // namespace

Occurrences occurrencesOn(icalcomponent* event, const DateRange& days, const QSet<QString>& moved)
{
    return Expansion(event, days, moved).run(event);
}

}  // namespace qd::ics
