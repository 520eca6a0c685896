/*
 * Reads a server's calendar object into planner entries and writes entries back as object text.
 * mapObject takes the entries from the import's reader, then parses the same text once more for
 * the UID and the number of components. newObject passes an entry through the export's mapping and
 * wraps the result in a calendar. editedObject passes the entry as it was and as it is now through
 * that same mapping, compares the two results property by property, and carries the differences
 * into the parsed server text. When it gives up, the changes made to that parsed copy are dropped
 * with it.
 */
#include "ics/EntryObject.h"

#include "ics/CalendarReading.h"
#include "ics/ExportedComponents.h"
#include "store/EntryDetailsText.h"

#include <QDateTime>

#include <array>

namespace qd::ics {
namespace {

// libical returns a null pointer for a property that is absent; here that becomes an empty string.
QString textOf(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

store::Appointment appointmentRow(const EntryContent& content)
{
    store::Appointment row;
    row.date = content.key.date;
    row.FormLocation = content.key.formLocation;
    row.additionaltimeperiods = content.span;
    row.Text = content.title;
    row.Memo = content.details;
    // EntryContent has no such flag, so it follows from whether there are any details.
    row.Details = !content.details.isEmpty();
    row.Strikethru = content.done;
    return row;
}

store::ToDoItem toDoRow(const EntryContent& content)
{
    store::ToDoItem row;
    row.date = content.key.date;
    row.FormLocation = content.key.formLocation;
    row.Text = content.title;
    row.Memo = content.details;
    row.Details = !content.details.isEmpty();
    row.Completed = content.done;
    return row;
}

store::SpecialDay specialDayRow(const EntryContent& content)
{
    store::SpecialDay row;
    row.Month = content.key.month;
    row.Day = content.key.day;
    row.Text = content.title;
    return row;
}

IcalComponent componentOf(const QString& uid, const EntryContent& content, icaltimetype stamp)
{
    const QByteArray id = uid.toUtf8();
    switch (content.key.kind) {
    case store::EntryKind::Appointment: return appointmentEvent(appointmentRow(content), id, stamp);
    case store::EntryKind::ToDo: return toDoItem(toDoRow(content), id, stamp);
    case store::EntryKind::SpecialDay: return specialDayEvent(specialDayRow(content), id, stamp);
    }
    // Reached only when the kind holds none of the enumerators.
    return IcalComponent(nullptr);
}

IcalComponent calendarAround(const IcalComponent& component)
{
    IcalComponent calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Quillday//quillday-sync//EN"));
    // The calendar frees its children and `component` still frees its own tree, so the calendar
    // gets a clone; adding the component itself would free it twice.
    icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(component.get()));
    return calendar;
}

bool isEntryComponent(icalcomponent* component)
{
    const icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

// The properties of `kind` as text, to tell whether two versions differ.
QByteArray propertiesText(icalcomponent* component, icalproperty_kind kind)
{
    // Joins the properties of the kind, so that one added, dropped or altered shows as a
    // difference; with none the text is empty. The strings lie in libical's own temporary buffers
    // and are not freed here.
    QByteArray text;
    for (icalproperty* p = icalcomponent_get_first_property(component, kind); p;
         p = icalcomponent_get_next_property(component, kind))
        text += icalproperty_as_ical_string(p);
    return text;
}

void removeProperties(icalcomponent* component, icalproperty_kind kind)
{
    // Asks for the first one again each time, since a removal would disturb a running iteration.
    // Removing only detaches the property, so it has to be freed as well.
    while (icalproperty* p = icalcomponent_get_first_property(component, kind)) {
        icalcomponent_remove_property(component, p);
        icalproperty_free(p);
    }
}

// A time the server wrote in UTC or in a zone keeps an exact instant: the
// planner's local time is written back in UTC, never as a floating time.
bool isZoned(icalproperty* property)
{
    // A missing property counts as not zoned.
    return property
           && (icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)
               || icaltime_is_utc(icalproperty_get_datetime_with_component(property, nullptr)));
}

icaltimetype inUtc(icaltimetype floating)
{
    // The fields are read as this computer's wall clock: 09:00 on a machine two hours ahead of UTC
    // becomes 07:00Z.
    const QDateTime local(QDate(floating.year, floating.month, floating.day),
                          QTime(floating.hour, floating.minute, floating.second), Qt::LocalTime);
    return icaltime_from_timet_with_zone(local.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

// The properties the mapping writes, and whether they may change on an
// object of another kind than the entry's (an event shown as a to-do).
struct OwnedProperty {
    icalproperty_kind kind;
    // When false, a change to this property on an object of another kind makes editedObject give
    // up.
    bool anyComponent;
};
constexpr std::array OwnedProperties{
    OwnedProperty{ICAL_SUMMARY_PROPERTY, true},     OwnedProperty{ICAL_DESCRIPTION_PROPERTY, true},
    OwnedProperty{ICAL_DTSTART_PROPERTY, false},    OwnedProperty{ICAL_DTEND_PROPERTY, false},
    OwnedProperty{ICAL_DUE_PROPERTY, false},        OwnedProperty{ICAL_STATUS_PROPERTY, false},
    OwnedProperty{ICAL_COMPLETED_PROPERTY, false},
};

// The description the details come from: the import puts the lines of the
// properties the calendar has no field for (location, attendees, a start off
// the half hour) at the head of the details; they go back into their own
// properties, not into the description.
QString descriptionFor(icalcomponent* original, const EntryContent& before, const EntryContent& after)
{
    // Brought into the stored form first, because it is compared with the end of before.details,
    // which has that form.
    const QString described = store::detailsAsStored(textOf(icalcomponent_get_description(original)));
    if (!before.details.endsWith(described))
        return after.details;
    // With details "Location: Hall", CR LF, "Bring keys" and the description "Bring keys", the
    // head is the location line with its line end. If the edit leaves that head alone, only what
    // follows it becomes the description; if the head was edited too, the whole details do, so
    // that no typed text is lost.
    QString head = before.details.chopped(described.size());
    if (!after.details.startsWith(head))
        return after.details;
    return after.details.mid(head.size());
}

void replaceDescription(icalcomponent* original, const QString& description)
{
    removeProperties(original, ICAL_DESCRIPTION_PROPERTY);
    // Empty text leaves the object with no DESCRIPTION at all.
    if (!description.isEmpty())
        icalcomponent_add_property(original, icalproperty_new_description(description.toUtf8().constData()));
}

// Marks the component as changed at `stamp`. SEQUENCE goes up by one where the object has it, and
// is not added where it does not.
void touch(icalcomponent* component, icaltimetype stamp)
{
    removeProperties(component, ICAL_DTSTAMP_PROPERTY);
    icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp));
    removeProperties(component, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(component, icalproperty_new_lastmodified(stamp));
    if (icalproperty* sequence = icalcomponent_get_first_property(component, ICAL_SEQUENCE_PROPERTY))
        icalproperty_set_sequence(sequence, icalproperty_get_sequence(sequence) + 1);
}

}  // namespace

bool EntryContent::sameAs(const EntryContent& other) const
{
    // A special day is placed by month and day, a to-do by its date alone, an appointment by its
    // date and slot.
    const bool samePlace = key.kind == other.key.kind
                           && (key.kind == store::EntryKind::SpecialDay
                                   ? key.month == other.key.month && key.day == other.key.day
                                   : key.date == other.key.date
                                         && (key.kind == store::EntryKind::ToDo || key.formLocation == other.key.formLocation));
    return samePlace && title == other.title && details == other.details && done == other.done
           && (key.kind != store::EntryKind::Appointment || span == other.span);
}

MappedObject mapObject(const QByteArray& text, const DateRange& recurrences, Date undatedDay)
{
    MappedObject mapped;
    ReadCalendar read;
    try {
        read = readCalendar(text, recurrences, undatedDay);
    } catch (const NotICalendar& e) {
        // The reader's message becomes the one line in leftOut; the UID and the entries stay
        // empty.
        mapped.leftOut << QString::fromUtf8(e.what());
        return mapped;
    }
    const IcalComponent root(icalparser_parse_string(text.constData()));
    int components = 0;
    if (root) {
        // The parsed root can be the calendar itself or a component that holds it.
        icalcomponent* calendar = icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT
                                      ? root.get()
                                      : icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
        for (icalcomponent* c = calendar ? icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT) : nullptr; c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            // Time zones and the like are passed over. A journal counts: an event beside a journal
            // makes two components, so fitsOneEntry turns false.
            if (!isEntryComponent(c) && icalcomponent_isa(c) != ICAL_VJOURNAL_COMPONENT)
                continue;
            ++components;
            if (mapped.uid.isEmpty())
                mapped.uid = textOf(icalcomponent_get_uid(c));
        }
    }
    for (const store::BatchAppointment& a : read.batch.appointments())
        mapped.entries.push_back({{{store::EntryKind::Appointment, a.day, a.slot}, a.fields.text, a.fields.details,
                                   a.fields.additionalTimePeriods, a.fields.strikethru},
                                  a.object.recurrenceId, false});
    // A to-do without a row gets row 0; rowGiven tells it from one that really names row 0.
    for (const store::BatchToDo& t : read.batch.toDos())
        mapped.entries.push_back({{{store::EntryKind::ToDo, t.day, t.row.value_or(0)}, t.fields.text, t.fields.details, 0,
                                   t.fields.completed},
                                  t.object.recurrenceId, t.row.has_value()});
    for (const store::BatchSpecialDay& s : read.batch.specialDays())
        mapped.entries.push_back({{{store::EntryKind::SpecialDay, {}, 0, s.month, s.day}, s.text, {}, 0, false}, s.object.recurrenceId, false});
    mapped.leftOut = read.unreadable + read.noOccurrence;
    // Counting entries is not enough: a repeating event with a single occurrence in the range also
    // gives one entry, and its recurrenceId rules it out.
    mapped.fitsOneEntry = components == 1 && mapped.entries.size() == 1 && mapped.entries.front().recurrenceId.isEmpty();
    return mapped;
}

QByteArray newObject(const QString& uid, const EntryContent& content)
{
    return calendarAround(componentOf(uid, content, currentStamp())).text();
}

std::optional<QByteArray> editedObject(const QByteArray& serverText, const EntryContent& before, const EntryContent& after)
{
    const IcalComponent root(icalparser_parse_string(serverText.constData()));
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        return std::nullopt;
    icalcomponent* original = nullptr;
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
        if (!isEntryComponent(c) && icalcomponent_isa(c) != ICAL_VJOURNAL_COMPONENT)
            continue;
        if (original)
            return std::nullopt;   // several components: an edit of one entry cannot say which
        original = c;
    }
    if (!original)
        return std::nullopt;
    const bool repeats = icalcomponent_get_first_property(original, ICAL_RRULE_PROPERTY)
                         || icalcomponent_get_first_property(original, ICAL_RDATE_PROPERTY)
                         || icalcomponent_get_first_property(original, ICAL_RECURRENCEID_PROPERTY);
    // Only a special day may sit on a repeating object, and it must: an appointment whose object
    // repeats by now is refused, and so is a special day whose object no longer does.
    if (repeats != (before.key.kind == store::EntryKind::SpecialDay))
        return std::nullopt;

    const QString uid = textOf(icalcomponent_get_uid(original));
    // Both versions get the same stamp, so that the clock cannot make them differ.
    const icaltimetype stamp = currentStamp();
    const IcalComponent was = componentOf(uid, before, stamp);
    const IcalComponent now = componentOf(uid, after, stamp);
    const bool sameKind = icalcomponent_isa(original) == icalcomponent_isa(now.get());
    // Read before the loop, which may replace DTSTART and with it the zone of the server's time.
    const bool zoned = isZoned(icalcomponent_get_first_property(original, ICAL_DTSTART_PROPERTY));
    for (const OwnedProperty& owned : OwnedProperties) {
        // A property that comes out the same in both versions is left alone, so the server's own
        // wording and parameters survive.
        if (propertiesText(was.get(), owned.kind) == propertiesText(now.get(), owned.kind))
            continue;
        // The summary or description may have been replaced by now, but only in `root`, which is
        // discarded.
        if (!sameKind && !owned.anyComponent)
            return std::nullopt;
        if (owned.kind == ICAL_DESCRIPTION_PROPERTY) {
            // descriptionFor still needs the old DESCRIPTION; as an argument it is worked out
            // before replaceDescription removes it.
            replaceDescription(original, descriptionFor(original, before, after));
            continue;
        }
        removeProperties(original, owned.kind);
        // iCalendar allows an event either DTEND or DURATION, not both, and an old duration would
        // give a moved start the wrong end.
        if (owned.kind == ICAL_DTEND_PROPERTY || owned.kind == ICAL_DTSTART_PROPERTY)
            removeProperties(original, ICAL_DURATION_PROPERTY);
        for (icalproperty* p = icalcomponent_get_first_property(now.get(), owned.kind); p;
             p = icalcomponent_get_next_property(now.get(), owned.kind)) {
            // `now` keeps and frees its own property, so the object receives a clone.
            icalproperty* copy = icalproperty_new_clone(p);
            // The mapping gives floating times. An object whose start was zoned gets the same
            // instant in UTC instead.
            if (zoned && (owned.kind == ICAL_DTSTART_PROPERTY || owned.kind == ICAL_DTEND_PROPERTY))
                icalproperty_set_value(copy, icalvalue_new_datetime(inUtc(icalproperty_get_datetime_with_component(p, nullptr))));
            icalcomponent_add_property(original, copy);
        }
    }
    // A changed start or end: an end left from before would not match it.
    if (propertiesText(was.get(), ICAL_DTSTART_PROPERTY) != propertiesText(now.get(), ICAL_DTSTART_PROPERTY)
        && !icalcomponent_get_first_property(original, ICAL_DTEND_PROPERTY)) {
        // The loop skips DTEND when both versions have the same one. If 9:00 to 10:00 becomes 8:30
        // to 10:00 in an object that had a DURATION, the duration went with the old start, and
        // without this step the event would have no end.
        if (icalproperty* end = icalcomponent_get_first_property(now.get(), ICAL_DTEND_PROPERTY)) {
            icalproperty* copy = icalproperty_new_clone(end);
            if (zoned)
                icalproperty_set_value(copy, icalvalue_new_datetime(inUtc(icalproperty_get_datetime_with_component(end, nullptr))));
            icalcomponent_add_property(original, copy);
        }
    }
    // Comes last and does not depend on what the loop changed: even with no difference found, the
    // object gets the new stamp.
    touch(original, stamp);
    return root.text();
}

}  // namespace qd::ics
