/*
 * Reads date-time properties in the zone their TZID names, and brings the results into forms that
 * can be compared: a text key and a difference in seconds. The raw value is taken first, then the
 * zone is looked up and attached to it. The key and the difference both rely on that attached
 * zone.
 */
#include "ics/ZonedTime.h"

#include <cstdlib>

namespace qd::ics {
namespace {

icaltimezone* zoneNamed(icalproperty* property, const char* tzid)
{
    // The search climbs from the property's own component outward, since a VTIMEZONE stands beside
    // the events in the enclosing VCALENDAR.
    for (icalcomponent* c = icalproperty_get_parent(property); c; c = icalcomponent_get_parent(c))
        if (icaltimezone* zone = icalcomponent_get_timezone(c, tzid))
            return zone;
    // libical's own names carry a prefix; other programs write the bare
    // location ("Europe/Berlin") and count on the system's zones.
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(tzid))
        return zone;
    return icaltimezone_get_builtin_timezone(tzid);
}

icaltimetype valueOf(icalproperty* property)
{
    switch (icalproperty_isa(property)) {
    case ICAL_RDATE_PROPERTY: {
        const icaldatetimeperiodtype date = icalproperty_get_rdate(property);
        // An RDATE holds a time or a period; for a period the time is null.
        return icaltime_is_null_time(date.time) ? date.period.start : date.time;
    }
    case ICAL_EXDATE_PROPERTY: return icalproperty_get_exdate(property);
    default: return icalvalue_get_datetime(icalproperty_get_value(property));
    }
}

}  // namespace

icaltimetype zonedTime(icalproperty* property)
{
    icaltimetype time = valueOf(property);
    // A bare date has no clock time for a zone to act on.
    if (time.is_date)
        return time;
    if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER))
        if (icaltimezone* zone = zoneNamed(property, icalparameter_get_tzid(tzid)))
            time.zone = zone;
    return time;
}

icaltimetype zonedTime(icalcomponent* component, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(component, kind);
    return property ? zonedTime(property) : icaltime_null_time();
}

QString occurrenceKey(icaltimetype start)
{
    // 20270115T090000 in Europe/Berlin and 20270115T080000Z both become 20270115T080000Z, so they
    // match.
    if (!start.is_date && start.zone)
        start = icaltime_convert_to_zone(start, icaltimezone_get_utc_timezone());
    char* text = icaltime_as_ical_string_r(start);
    const QString key = QString::fromLatin1(text);
    std::free(text);
    return key;
}

std::int64_t secondsBetween(icaltimetype start, icaltimetype end)
{
    // Each end is converted in its own zone: 9:00 in Berlin to 9:00 in London is 3600 seconds.
    return std::int64_t(icaltime_as_timet_with_zone(end, end.zone)) - std::int64_t(icaltime_as_timet_with_zone(start, start.zone));
}

}  // namespace qd::ics
