/*
 * Makes one libical component by creating a property for each call and appending it, so the
 * properties stand in the order of the calls. begin must come first, as the other methods add to
 * the component it creates, and a second begin replaces one not yet taken.
 */
#include "ics/ComponentBuilder.h"

#include "ics/QuilldayProperties.h"

namespace qd::ics {

void ComponentBuilder::begin(icalcomponent_kind kind) { component_ = IcalComponent(icalcomponent_new(kind)); }

// The component takes ownership of the property and frees it with itself.
void ComponentBuilder::add(icalproperty* property) { icalcomponent_add_property(component_.get(), property); }

void ComponentBuilder::text(icalproperty_kind kind, const QByteArray& utf8)
{
    switch (kind) {
    case ICAL_UID_PROPERTY: add(icalproperty_new_uid(utf8.constData())); break;
    case ICAL_SUMMARY_PROPERTY: add(icalproperty_new_summary(utf8.constData())); break;
    case ICAL_DESCRIPTION_PROPERTY: add(icalproperty_new_description(utf8.constData())); break;
    default: break;
    }
}

void ComponentBuilder::time(icalproperty_kind kind, const icaltimetype& time)
{
    switch (kind) {
    case ICAL_DTSTAMP_PROPERTY: add(icalproperty_new_dtstamp(time)); break;
    case ICAL_DTSTART_PROPERTY: add(icalproperty_new_dtstart(time)); break;
    case ICAL_DTEND_PROPERTY: add(icalproperty_new_dtend(time)); break;
    case ICAL_DUE_PROPERTY: add(icalproperty_new_due(time)); break;
    case ICAL_COMPLETED_PROPERTY: add(icalproperty_new_completed(time)); break;
    default: break;
    }
}

void ComponentBuilder::status(icalproperty_status status) { add(icalproperty_new_status(status)); }

void ComponentBuilder::transparent() { add(icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT)); }

void ComponentBuilder::everyYear()
{
    icalrecurrencetype yearly;
    // The struct starts uninitialised; clearing it marks the BY parts, count and end as unset, so
    // that the rule says no more than once a year.
    icalrecurrencetype_clear(&yearly);
    yearly.freq = ICAL_YEARLY_RECURRENCE;
    add(icalproperty_new_rrule(yearly));
}

void ComponentBuilder::toDoRow(int formLocation) { add(newToDoRowProperty(formLocation)); }

}  // namespace qd::ics
