/*
 * Turns iCalendar text into a batch of appointments, to-do items and special days, plus a label
 * for every entry and a list of what could not be read. readCalendar parses the text and passes
 * its calendars one by one to a single Reader, whose result grows until take hands it over. Within
 * a calendar the moved occurrences are gathered first, because the recurring series consult them.
 * Timed events that fit a slot become appointments, while all-day events and those outside the
 * slots become to-do items. Labels are added in step with the batch, since the import report pairs
 * the two by index.
 */
#include "ics/CalendarReading.h"

#include "ics/IcalComponent.h"
#include "ics/IcalTime.h"
#include "ics/QuilldayProperties.h"
#include "shared/Characters.h"
#include "shared/Format.h"
#include "store/Entries.h"
#include "store/EntryDetailsText.h"

#include <map>
#include <vector>

namespace qd::ics {
namespace {

constexpr int SlotSeconds = 30 * 60;
// The first slot starts at 6:00, counted in seconds from midnight.
constexpr std::int64_t FirstSlotSeconds = 6 * 3600;

// libical gives null for a property the component lacks; here that becomes an empty string.
QString textOf(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString timeOfDay(Date moment) { return Format(moment, u"h:Nna/p"); }
QString dayOf(Date moment) { return Format(moment, u"m/d/yyyy"); }

// A component's summary and description, before the title limit.
struct ComponentText {
    QString summary;
    QString description;
};

// The summary's line breaks and runs of spaces become single spaces, so a title is one line; the
// description keeps its lines.
ComponentText componentText(icalcomponent* component)
{
    return {textOf(icalcomponent_get_summary(component)).simplified(),
            textOf(icalcomponent_get_description(component))};
}

// The title within the calendar's limit; what does not fit, and any `head`
// lines, go at the head of the details so that nothing is lost.
struct EntryText {
    QString title;
    QString details;
};

// The details are built in the order full title (if it was cut), `head` lines, description. `head`
// is taken by value, so prepending here leaves the caller's list alone.
EntryText entryText(const ComponentText& text, QStringList head = {})
{
    QString title = text.summary.isEmpty() ? QStringLiteral("(No title)") : text.summary;
    if (characterCount(title) > store::TitleLimit) {
        // The whole title goes into the details, not just the part cut off. The trim below removes
        // a space left at the cut.
        head.prepend(title);
        title = firstCharacters(title, store::TitleLimit).toString().trimmed();
    }
    if (!text.description.isEmpty())
        head.append(text.description);
    // Stored as the details box stores them: the printed listings break
    // lines only at CR LF.
    return {title, store::detailsAsStored(head.join(u'\n'))};
}

// For labels and messages: the summary uncut, and an empty pair of quotes where there is none.
QString quotedTitle(const ComponentText& text) { return QStringLiteral("\"%1\"").arg(text.summary); }

// A component that changes one occurrence of a recurring event.
bool isMovedOccurrence(icalcomponent* event)
{
    return !icaltime_is_null_time(icalcomponent_get_recurrenceid(event));
}

// One occurrence of an event on the computer's clock.
struct Occurrence {
    Date start;
    std::int64_t seconds = 0;   // length; 0 when the event gives none
    // Set when the start is a date without a time; such an occurrence goes to the to-do list, not
    // to a slot.
    bool allDay = false;
};

class Reader {
public:
    // The range limits recurring events that are expanded; single events and to-dos are taken
    // whatever their date.
    explicit Reader(const DateRange& recurrences) : recurrences_(recurrences) {}

    void readCalendar(icalcomponent* calendar)
    {
        // Has to finish before the loop below: a series may stand in the file ahead of the
        // components that change it, and libical keeps the position of a walk inside the component
        // being walked.
        collectMovedOccurrences(calendar);
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            switch (icalcomponent_isa(c)) {
            case ICAL_VEVENT_COMPONENT: readEvent(c); break;
            case ICAL_VTODO_COMPONENT: readToDo(c); break;
            case ICAL_VJOURNAL_COMPONENT:
                result_.unreadable << QStringLiteral("journal entry %1: Quillday keeps no journal")
                                          .arg(quotedTitle(componentText(c)));
                break;
            default: break;  // time zones, free/busy and the like hold no entries
            }
        }
    }

    // Moves the result out, so it is called once, after the last calendar.
    ReadCalendar take() { return std::move(result_); }

private:
    // Occurrences of a recurring event that the file moves or changes in
    // components of their own (RECURRENCE-ID): the series skips them.
    void collectMovedOccurrences(icalcomponent* calendar)
    {
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            // An event whose RECURRENCE-ID yields no moment adds nothing. The moments are on the
            // computer's clock, to compare equal with the starts found in occurrencesInRange.
            if (const auto moved = localMoment(icalcomponent_get_recurrenceid(c)))
                moved_[textOf(icalcomponent_get_uid(c))].push_back(*moved);
        }
    }

    void readEvent(icalcomponent* event)
    {
        const ComponentText text = componentText(event);
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const std::optional<Date> first = localMoment(start);
        if (!first) {
            result_.unreadable << QStringLiteral("event %1: no valid start date in the years 100-9999").arg(quotedTitle(text));
            return;
        }
        const bool recurring = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)
                               || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
        const bool cancelled = icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
        // Tested before the general case, so a birthday becomes one special day rather than an
        // entry for every year of the range. A changed occurrence that still carries a rule falls
        // to the last branch and is read as a single event.
        if (recurring && isYearlyDay(event, start)) {
            addSpecialDay(text, *first);
        } else if (recurring && !isMovedOccurrence(event)) {
            for (const Occurrence& occurrence : occurrencesInRange(event, start, text))
                addOccurrence(text, occurrence, cancelled);
        } else {
            const std::optional<Date> end = localMoment(icalcomponent_get_dtend(event));
            // An end before the start counts as length 0, as does a missing one. From 9:00 to
            // 10:15 gives 4500 seconds.
            const std::int64_t seconds = end ? std::max<std::int64_t>(0, end->secondsSinceEpoch() - first->secondsSinceEpoch()) : 0;
            addOccurrence(text, {*first, seconds, bool(start.is_date)}, cancelled);
        }
    }

    // A date that comes back every year and nothing else: a special day.
    static bool isYearlyDay(icalcomponent* event, icaltimetype start)
    {
        icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        // The search for a second RRULE continues from where the first search stopped, so it must
        // come before the RDATE and EXDATE searches, which start anew.
        if (!start.is_date || !rule || icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)
            || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY)
            || icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY))
            return false;
        const icalrecurrencetype r = icalproperty_get_rrule(rule);
        // libical ends these lists with ICAL_RECURRENCE_ARRAY_MAX; finding it in first place means
        // the rule lacks that part.
        const auto none = [](const short* values) { return values[0] == ICAL_RECURRENCE_ARRAY_MAX; };
        const auto onlyOrNone = [&](const short* values, int value) {
            return none(values) || (values[0] == value && values[1] == ICAL_RECURRENCE_ARRAY_MAX);
        };
        // A start of July 4 with FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=4 passes, as the rule merely
        // repeats the start's own day. With INTERVAL=2, a COUNT or an UNTIL it fails and is
        // expanded as a series.
        return r.freq == ICAL_YEARLY_RECURRENCE && r.interval <= 1 && r.count == 0 && icaltime_is_null_time(r.until)
               && none(r.by_second) && none(r.by_minute) && none(r.by_hour) && none(r.by_day) && none(r.by_year_day)
               && none(r.by_week_no) && none(r.by_set_pos) && onlyOrNone(r.by_month, start.month)
               && onlyOrNone(r.by_month_day, start.day);
    }

    // Every occurrence starting on a day of the range, without those the
    // file excludes (EXDATE) or moves (RECURRENCE-ID), up to as many as the
    // days searched have places for; what is left out is reported.
    std::vector<Occurrence> occurrencesInRange(icalcomponent* event, icaltimetype start, const ComponentText& text)
    {
        // A day's margin on each side: the spans are instants, the range is
        // the computer's days.
        const Date from = recurrences_.first.addDays(-1);
        // Two days, because the last day itself ends at the next midnight and the margin follows.
        // January 1 to 31 is searched from December 31 up to February 2, which is 33 days.
        const Date until = recurrences_.last.addDays(2);
        // Beyond this every occurrence would be skipped as taken; an event
        // repeating every second would fill the memory and the report first.
        struct Spans {
            std::size_t limit;
            std::vector<icaltime_span> spans;
            bool cut = false;
            static void add(icalcomponent*, icaltime_span* span, void* data)
            {
                // libical calls back through a plain function pointer, so the collection arrives
                // as `data`. Past the limit the walk runs on, but spans are merely noted as cut.
                auto& found = *static_cast<Spans*>(data);
                if (found.spans.size() < found.limit)
                    found.spans.push_back(*span);
                else
                    found.cut = true;
            }
        } found{std::size_t(until.wholeDay() - from.wholeDay()) * (store::AppointmentSlots + store::ToDoRows), {}};
        icalcomponent_foreach_recurrence(event, floatingDateTime(from), floatingDateTime(until), &Spans::add, &found);
        const bool floating = start.is_date || !start.zone;
        const auto moved = moved_.find(textOf(icalcomponent_get_uid(event)));
        std::vector<Occurrence> occurrences;
        for (const icaltime_span& span : found.spans) {
            const std::optional<Date> begin = spanStart(span.start, floating);
            // Drops what was found in the margin days, judged by the start on the computer's
            // clock.
            if (!begin || !recurrences_.contains(*begin))
                continue;
            // A moved occurrence is recognised by its original start, which must match exactly;
            // its new time comes in through readEvent as an event of its own.
            const bool isMoved = moved != moved_.end()
                                 && std::find(moved->second.begin(), moved->second.end(), *begin) != moved->second.end();
            if (!isMoved)
                occurrences.push_back({*begin, std::int64_t(span.end - span.start), bool(start.is_date)});
        }
        // The check for an empty list also guards the calls to back() below.
        if (found.cut && !occurrences.empty())
            result_.unreadable << QStringLiteral("event %1: repeats more often than its days have room for; the "
                                                 "occurrences after %2 %3 were left out")
                                      .arg(quotedTitle(text), dayOf(occurrences.back().start),
                                           timeOfDay(occurrences.back().start));
        return occurrences;
    }

    void addOccurrence(const ComponentText& text, const Occurrence& occurrence, bool cancelled)
    {
        const Date day = occurrence.start.datePart();
        if (occurrence.allDay) {
            QStringList head;
            // An all-day end is the day after the last one, so one second is taken off to name the
            // last day. July 4 to 6 ends on July 7, and the line reads "Until 7/6/2024" for that
            // year. A one-day event gets no such line.
            if (occurrence.seconds > Date::SecondsPerDay)
                head << QStringLiteral("Until %1").arg(dayOf(occurrence.start.addSeconds(occurrence.seconds - 1)));
            addToDo(day, std::nullopt, entryText(text, head), false);
            return;
        }
        const std::int64_t sinceFirstSlot = occurrence.start.secondsIntoDay() - FirstSlotSeconds;
        // Times before the first slot are caught by sign, since division rounds toward zero: 5:45
        // is -900 seconds, and -900 / 1800 would give slot 0.
        const int slot = sinceFirstSlot < 0 ? -1 : int(sinceFirstSlot / SlotSeconds);
        const QString startsAt = QStringLiteral("Starts %1").arg(timeOfDay(occurrence.start));
        // No slot covers this time, so the event is kept as a to-do item of its day, with the time
        // in the details.
        if (slot < 0 || slot > store::LastSlot) {
            addToDo(day, std::nullopt, entryText(text, {startsAt}), false);
            return;
        }
        const Date slotStart = store::slotStart(day, slot);
        // Measured from the slot's start to the event's end, then rounded up to whole slots. An
        // hour from 9:10 gives 600 + 3600 = 4200 seconds, so 3 slots: 9:00, 9:30 and 10:00. The
        // limit is applied before narrowing to int, so a very long event cannot overflow it.
        const std::int64_t fromSlotStart = occurrence.start.secondsSinceEpoch() - slotStart.secondsSinceEpoch() + occurrence.seconds;
        const int slotCount = int(std::min<std::int64_t>((fromSlotStart + SlotSeconds - 1) / SlotSeconds, store::AppointmentSlots));
        const EntryText entry = entryText(text, occurrence.start == slotStart ? QStringList() : QStringList{startsAt});
        // The second field counts the slots after the first. The clamp turns the -1 of an event
        // with no length into 0 and stops a long one at the day's last slot.
        store::AppointmentFields fields{entry.title, std::clamp(slotCount - 1, 0, store::LastSlot - slot), cancelled, entry.details};
        result_.batch.appointments.push_back({day, slot, fields});
        result_.appointmentLabels << QStringLiteral("%1 %2 %3").arg(dayOf(day), timeOfDay(occurrence.start), quotedTitle(text));
    }

    void readToDo(icalcomponent* toDo)
    {
        const ComponentText text = componentText(toDo);
        icaltimetype due = icalcomponent_get_due(toDo);
        // Without a due date the to-do is placed on the day it starts.
        if (icaltime_is_null_time(due))
            due = icalcomponent_get_dtstart(toDo);
        const std::optional<Date> day = localMoment(due);
        if (!day) {
            result_.unreadable << QStringLiteral("to-do %1: no valid due date in the years 100-9999").arg(quotedTitle(text));
            return;
        }
        const QStringList head = due.is_date ? QStringList() : QStringList{QStringLiteral("Due %1").arg(timeOfDay(*day))};
        // Either sign is enough: the status, or a COMPLETED property whatever the status says.
        const bool completed = icalcomponent_get_status(toDo) == ICAL_STATUS_COMPLETED
                               || icalcomponent_get_first_property(toDo, ICAL_COMPLETED_PROPERTY);
        addToDo(day->datePart(), toDoRowOf(toDo), entryText(text, head), completed);
    }

    // Without a `row` the item asks for no particular place in the day's list. The label shows the
    // title as stored, possibly shortened, unlike an appointment's label.
    void addToDo(Date day, std::optional<int> row, const EntryText& entry, bool completed)
    {
        result_.batch.toDos.push_back({day, row, {entry.title, completed, entry.details}});
        result_.toDoLabels << QStringLiteral("%1 \"%2\"").arg(dayOf(day), entry.title);
    }

    void addSpecialDay(const ComponentText& text, Date first)
    {
        const QString title = entryText(text).title;
        // The year of the first date is dropped; a special day is a month and a day.
        result_.batch.specialDays.push_back({int(first.month()), int(first.day()), title});
        result_.specialDayLabels << QStringLiteral("%1/%2 every year %3").arg(first.month()).arg(first.day()).arg(quotedTitle(text));
    }

    DateRange recurrences_;
    // Holds the original starts, not the new ones, and is kept from one calendar to the next.
    std::map<QString, std::vector<Date>> moved_;   // by UID
    ReadCalendar result_;
};

// The calendars in the parsed text; a text of several holds them under a root.
std::vector<icalcomponent*> calendarsOf(icalcomponent* root)
{
    // libical returns a lone calendar as the root itself and wraps several in an XROOT. Any other
    // root yields an empty list, which readCalendar refuses.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return {root};
    std::vector<icalcomponent*> calendars;
    if (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    return calendars;
}

}  // namespace

ReadCalendar readCalendar(const QByteArray& text, const DateRange& recurrences)
{
    // A broken file is reported, never a reason for libical to stop the tool.
    icalerror_set_errors_are_fatal(0);
    const IcalComponent root(icalparser_parse_string(text.constData()));
    // These pointers lead into the tree held by `root`, which therefore has to outlive the
    // reading. Text that does not parse and text without a calendar both leave the list empty.
    const std::vector<icalcomponent*> calendars = root ? calendarsOf(root.get()) : std::vector<icalcomponent*>();
    if (calendars.empty())
        throw NotICalendar("it holds no complete calendar (BEGIN:VCALENDAR ... END:VCALENDAR); it may be cut short or damaged");
    // One reader for all calendars, so their entries end up in one batch.
    Reader reader(recurrences);
    for (icalcomponent* calendar : calendars)
        reader.readCalendar(calendar);
    return reader.take();
}

}  // namespace qd::ics
