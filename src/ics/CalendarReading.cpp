/*
 * Turns iCalendar text into a ReadCalendar: a batch of appointments, to-dos and special days, with
 * messages and counts for what did not become an entry. Reader surveys the stream first, then
 * parses one component at a time under its calendar. Date-only yearly events become special days,
 * other all-day events and those outside the slots become to-dos, and the rest become
 * appointments. The label functions later replay the name records, which must stay in the order of
 * the batch.
 */
#include "ics/CalendarReading.h"

#include "ics/CalendarBlocks.h"
#include "ics/ComponentText.h"
#include "ics/IcalComponent.h"
#include "ics/IcalTime.h"
#include "ics/InputLimits.h"
#include "ics/Occurrences.h"
#include "ics/QuilldayProperties.h"
#include "ics/ZonedTime.h"
#include "shared/Characters.h"
#include "shared/Format.h"
#include "store/Entries.h"
#include "store/EntryDetailsText.h"

#include <QBuffer>
#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

namespace qd::ics {
namespace {

constexpr int SlotSeconds = 30 * 60;
constexpr std::int64_t FirstSlotSeconds = 6 * 3600;

// libical answers null for a property that is not there; that becomes an empty string.
QString textOf(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString timeOfDay(Date moment) { return Format(moment, u"h:Nna/p"); }
QString dayOf(Date moment) { return Format(moment, u"m/d/yyyy"); }

// The title within the calendar's limit; what does not fit, the `head`
// lines and the properties the calendar has no field for go at the head of
// the details, so that nothing is lost.
struct EntryText {
    QString title;
    QString details;
};

EntryText entryText(const ComponentText& text, QStringList head = {})
{
    QString title = text.summary.isEmpty() ? QStringLiteral("(No title)") : text.summary;
    if (characterCount(title) > store::TitleLimit) {
        head.prepend(title);
        // Trimmed because the cut can fall just after a space.
        title = firstCharacters(title, store::TitleLimit).toString().trimmed();
    }
    head += text.extraLines;
    if (!text.description.isEmpty())
        head.append(text.description);
    // Stored as the details box stores them: the printed listings break
    // lines only at CR LF.
    return {title, store::detailsAsStored(head.join(u'\n'))};
}

QString quotedTitle(const ComponentText& text) { return QStringLiteral("\"%1\"").arg(text.summary); }

// Why a date the file gives cannot be read.
QString unreadableDate(icaltimetype time, const char* what)
{
    // Asked first, so that a date that is well formed but too late is reported with its year and
    // not as invalid.
    if (pastCarriedYears(time))
        return QStringLiteral("%1 in %2, after %3, the last year iCalendar files carry here")
            .arg(QLatin1String(what)).arg(time.year).arg(LastCarriedYear);
    return QStringLiteral("no valid %1 in the years 100-9999").arg(QLatin1String(what));
}

// The UID alone names a whole object. `occurrence` tells apart the entries that come from one
// recurring event, which share that UID.
store::ObjectIdentity objectOf(icalcomponent* component, const QString& occurrence = {})
{
    return {textOf(icalcomponent_get_uid(component)), occurrence};
}

// One occurrence of an event on the computer's clock.
struct EventOccurrence {
    Date start;
    std::int64_t seconds = 0;   // length; 0 when the event gives none
    bool allDay = false;
    store::ObjectIdentity object;
};

// Serves one reading: read() fills result_, and take() moves it out. The moved occurrences of a
// calendar must be in moved_ before any of its series is expanded, which opened() sees to.
class Reader {
public:
    Reader(const DateRange& recurrences, Date undatedDay) : recurrences_(recurrences)
    {
        result_.undatedDay = undatedDay.datePart();
    }

    // The text is read twice, a piece at a time. The first reading keeps
    // what every component of a calendar is read with: the calendar's own
    // lines, its time zones and the occurrences it moves, wherever they
    // stand in it. The second parses the components one at a time, each
    // placed under its calendar while it is read, then freed.
    void read(QIODevice& in, QStringList& overlongLines)
    {
        const std::vector<CalendarFrame> frames = survey(in, overlongLines);
        // A calendar without its END line is skipped when another one is complete; the input is
        // refused only when none is.
        if (std::none_of(frames.begin(), frames.end(), [](const CalendarFrame& frame) { return frame.ended; }))
            throw NotICalendar("it holds no complete calendar (BEGIN:VCALENDAR ... END:VCALENDAR); it may be cut short or damaged");
        // The second reading starts from the beginning, so `in` must be seekable; a pipe or socket
        // fails here.
        if (!in.seek(0))
            throw NotICalendar("it cannot be read a second time");
        int current = -1;
        std::optional<IcalComponent> calendar;
        // The survey has already reported the overlong lines. This second list is thrown away, so
        // that none is named twice.
        QStringList namedAlready;
        const auto component = [&](int index, QByteArrayView block) {
            // A calendar the first reading did not see (the file grew since) is not read.
            if (std::size_t(index) >= frames.size())
                return;
            const CalendarFrame& frame = frames[std::size_t(index)];
            // The time zones are already part of the calendar that opened() builds.
            if (!frame.ended || componentName(block) == "VTIMEZONE")
                return;
            // The components of one calendar come one after another, so a calendar is parsed once,
            // at its first component, and replaced when the number changes.
            if (index != current) {
                current = index;
                calendar = opened(frame);
            }
            if (*calendar)
                readComponent(calendar->get(), block);
        };
        scanCalendars(in, namedAlready, {component, [](int, const QByteArray&) {}});
    }

    ReadCalendar take() { return std::move(result_); }

private:
    struct CalendarFrame {
        QByteArray lines;
        std::vector<QByteArray> zones;
        std::vector<QByteArray> movingEvents;   // events with a RECURRENCE-ID
        bool ended = false;
    };

    static std::vector<CalendarFrame> survey(QIODevice& in, QStringList& overlongLines)
    {
        std::vector<CalendarFrame> frames;
        // Grows the list on demand, because a calendar's components arrive before its end does.
        // The reference holds only until the next call that grows the list.
        const auto frame = [&frames](int index) -> CalendarFrame& {
            if (frames.size() <= std::size_t(index))
                frames.resize(std::size_t(index) + 1);
            return frames[std::size_t(index)];
        };
        // RECURRENCE-ID is looked for as plain text, without parsing. A description that merely
        // mentions it is kept too, and collectMovedOccurrences drops it when it finds no such
        // property.
        const auto component = [&](int index, QByteArrayView block) {
            const QByteArray name = componentName(block);
            if (name == "VTIMEZONE")
                frame(index).zones.push_back(block.toByteArray());
            else if (name == "VEVENT"
                     && QLatin1StringView(block.data(), block.size()).contains(QLatin1StringView("RECURRENCE-ID"), Qt::CaseInsensitive))
                frame(index).movingEvents.push_back(block.toByteArray());
        };
        const auto ended = [&](int index, const QByteArray& lines) {
            frame(index).lines = lines;
            frame(index).ended = true;
        };
        scanCalendars(in, overlongLines, {component, ended});
        return frames;
    }

    // The calendar with all its time zones, its moved occurrences noted.
    IcalComponent opened(const CalendarFrame& frame)
    {
        IcalComponent calendar(icalparser_parse_string(frame.lines.constData()));
        if (!calendar)
            return calendar;
        // The zones go in before the moved occurrences are read, because the times of those are
        // worked out with them. The calendar takes over each parsed zone and frees it with itself.
        for (const QByteArray& zone : frame.zones)
            if (icalcomponent* parsedZone = parsed(zone))
                icalcomponent_add_component(calendar.get(), parsedZone);
        collectMovedOccurrences(calendar.get(), frame);
        return calendar;
    }

    void readComponent(icalcomponent* calendar, QByteArrayView block)
    {
        withComponent(calendar, block, [this](icalcomponent* c) {
            switch (icalcomponent_isa(c)) {
            case ICAL_VEVENT_COMPONENT:
                countAlarms(c);
                readEvent(c);
                break;
            case ICAL_VTODO_COMPONENT:
                countAlarms(c);
                readToDo(c);
                break;
            case ICAL_VJOURNAL_COMPONENT:
                result_.unreadable << QStringLiteral("journal entry %1: Quillday keeps no journal")
                                          .arg(quotedTitle(componentText(c)));
                break;
            default: break;  // free/busy and the like hold no entries
            }
        });
    }

    // A view need not end in a null byte, which libical's parser relies on; the copy does, and it
    // lives until the call returns.
    static icalcomponent* parsed(QByteArrayView block)
    {
        return icalparser_parse_string(QByteArray(block.data(), block.size()).constData());
    }

    // `read` sees the component as a part of `calendar`, so that its TZIDs
    // find the calendar's zones.
    template <class Read>
    static void withComponent(icalcomponent* calendar, QByteArrayView block, Read read)
    {
        icalcomponent* component = parsed(block);
        if (!component)
            return;
        icalcomponent_add_component(calendar, component);
        read(component);
        // Taken out again before it is freed, or the calendar would keep a pointer to freed
        // memory. `read` must not keep the component either.
        icalcomponent_remove_component(calendar, component);
        icalcomponent_free(component);
    }

    // Occurrences of a recurring event that the file moves or changes in
    // components of their own (RECURRENCE-ID): the series skips them.
    void collectMovedOccurrences(icalcomponent* calendar, const CalendarFrame& frame)
    {
        for (const QByteArray& block : frame.movingEvents)
            withComponent(calendar, block, [this](icalcomponent* c) {
                // If a weekly event's meeting of the 14th is moved to the 15th, the key of the
                // 14th is noted here. The series then skips the 14th, and the moving component
                // adds the 15th when its own turn comes.
                if (const icaltimetype moved = zonedTime(c, ICAL_RECURRENCEID_PROPERTY); !icaltime_is_null_time(moved))
                    moved_[textOf(icalcomponent_get_uid(c))].insert(occurrenceKey(moved));
            });
    }

    // Alarms are not imported; the number left out is kept for the result.
    void countAlarms(icalcomponent* component)
    {
        result_.alarmsLeftOut += icalcomponent_count_components(component, ICAL_VALARM_COMPONENT);
    }

    // The start date is settled first, since every kind of entry needs a day. Then the event goes
    // one of three ways: a special day, a series, or a single occurrence.
    void readEvent(icalcomponent* event)
    {
        const ComponentText text = componentText(event);
        const icaltimetype start = zonedTime(event, ICAL_DTSTART_PROPERTY);
        const std::optional<Date> first = localMoment(start);
        if (!first) {
            result_.unreadable << QStringLiteral("event %1: %2").arg(quotedTitle(text), unreadableDate(start, "start date"));
            return;
        }
        const icaltimetype movedFrom = zonedTime(event, ICAL_RECURRENCEID_PROPERTY);
        const bool recurring = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)
                               || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
        const bool cancelled = icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
        // Asked before the series test, because a special day needs one entry for all years and
        // not one for each year of the range.
        if (recurring && isYearlyDay(event, start)) {
            addSpecialDay(text, *first, objectOf(event));
        } else if (recurring && icaltime_is_null_time(movedFrom)) {
            // A component with a RECURRENCE-ID stands for one occurrence even if it carries a
            // rule, so it is not expanded.
            addSeries(event, text, bool(start.is_date), cancelled);
        } else {
            const icaltimetype end = endOf(event, start);
            // An end before the start counts as no length: from 10:00 to 9:00 gives -3600 seconds,
            // which becomes 0.
            const std::int64_t seconds = icaltime_is_null_time(end) ? 0 : std::max<std::int64_t>(0, secondsBetween(start, end));
            const QString occurrence = icaltime_is_null_time(movedFrom) ? QString() : occurrenceKey(movedFrom);
            addOccurrence(text, {*first, seconds, bool(start.is_date), objectOf(event, occurrence)}, cancelled);
        }
    }

    // DTEND, or the start and DURATION; null when the event gives neither.
    static icaltimetype endOf(icalcomponent* event, icaltimetype start)
    {
        const icaltimetype end = zonedTime(event, ICAL_DTEND_PROPERTY);
        if (!icaltime_is_null_time(end))
            return end;
        // DURATION is looked at only when there is no DTEND.
        if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
            return icaltime_add(start, icalproperty_get_duration(duration));
        return icaltime_null_time();
    }

    // A date that comes back every year and nothing else: a special day.
    static bool isYearlyDay(icalcomponent* event, icaltimetype start)
    {
        icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        // Anything that adds dates to the plain rule or takes some away makes the event a series:
        // a second rule, an RDATE or an EXDATE.
        if (!start.is_date || !rule || icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)
            || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY)
            || icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY))
            return false;
        const icalrecurrencetype r = icalproperty_get_rrule(rule);
        // libical ends each list with ICAL_RECURRENCE_ARRAY_MAX, so a list that starts with it is
        // empty.
        const auto none = [](const short* values) { return values[0] == ICAL_RECURRENCE_ARRAY_MAX; };
        const auto onlyOrNone = [&](const short* values, int value) {
            return none(values) || (values[0] == value && values[1] == ICAL_RECURRENCE_ARRAY_MAX);
        };
        // Month and day may be spelled out if they only repeat the start. For a start on 4 July,
        // FREQ=YEARLY with BYMONTH=7 and BYMONTHDAY=4 passes, while BYMONTHDAY=4,5, COUNT=3 or
        // INTERVAL=2 makes it a series.
        return r.freq == ICAL_YEARLY_RECURRENCE && r.interval <= 1 && r.count == 0 && icaltime_is_null_time(r.until)
               && none(r.by_second) && none(r.by_minute) && none(r.by_hour) && none(r.by_day) && none(r.by_year_day)
               && none(r.by_week_no) && none(r.by_set_pos) && onlyOrNone(r.by_month, start.month)
               && onlyOrNone(r.by_month_day, start.day);
    }

    // Every occurrence starting on a day of the range, up to the first day
    // that has no more places; what is left out is reported.
    void addSeries(icalcomponent* event, const ComponentText& text, bool allDay, bool cancelled)
    {
        const QString uid = textOf(icalcomponent_get_uid(event));
        // moved_ gives an empty set for a UID with no moved occurrences, so nothing is skipped
        // then.
        const Occurrences occurrences = occurrencesOn(event, recurrences_, moved_.value(uid));
        if (occurrences.tooDenseToFollow) {
            result_.unreadable << QStringLiteral("event %1: repeats too often before %2 to be followed to it")
                                      .arg(quotedTitle(text), dayOf(recurrences_.first));
            return;
        }
        // Kept apart from the unreadable entries: the event was understood, but none of its
        // occurrences is left to add.
        if (occurrences.found.empty()) {
            result_.noOccurrence << QStringLiteral("event %1").arg(quotedTitle(text));
            return;
        }
        for (const Occurrence& occurrence : occurrences.found)
            addOccurrence(text, {occurrence.start, occurrence.seconds, allDay, objectOf(event, occurrence.key)}, cancelled);
        if (occurrences.cut) {
            // `found` is not empty here, because the empty case has returned above.
            const Date last = occurrences.found.back().start;
            result_.unreadable << QStringLiteral("event %1: repeats more often than its days have room for; the "
                                                 "occurrences after %2 %3 were left out")
                                      .arg(quotedTitle(text), dayOf(last), timeOfDay(last));
        }
    }

    void addOccurrence(const ComponentText& text, const EventOccurrence& occurrence, bool cancelled)
    {
        // An occurrence becomes an appointment only if it has a time of day that falls in a slot;
        // otherwise it becomes a to-do on its starting day, with the times in its details.
        const Date day = occurrence.start.datePart();
        if (occurrence.allDay) {
            QStringList head;
            // The end is the first moment after the event, so one second is taken off to reach its
            // last day. Three days from the 1st are 259200 seconds and end on the 4th, which gives
            // "Until" the 3rd. A single day gets no such line.
            if (occurrence.seconds > Date::SecondsPerDay)
                head << QStringLiteral("Until %1").arg(dayOf(occurrence.start.addSeconds(occurrence.seconds - 1)));
            addToDo(day, std::nullopt, entryText(text, head), false, occurrence.object);
            return;
        }
        const std::int64_t sinceFirstSlot = occurrence.start.secondsIntoDay() - FirstSlotSeconds;
        // Starts before 6:00 are tested apart, because division rounds towards zero: 5:50 is -600
        // seconds, which would give slot 0. A start at 9:45 is 13500 seconds after 6:00 and gives
        // slot 7, which begins at 9:30.
        const int slot = sinceFirstSlot < 0 ? -1 : int(sinceFirstSlot / SlotSeconds);
        const bool inASlot = slot >= 0 && slot <= store::LastSlot;
        const Date slotStart = inASlot ? store::slotStart(day, slot) : Date();
        // What the slot does not say: a start other than the slot's, an end on a later day.
        QStringList head;
        if (!inASlot || occurrence.start != slotStart)
            head << QStringLiteral("Starts %1").arg(timeOfDay(occurrence.start));
        const Date end = occurrence.start.addSeconds(occurrence.seconds);
        // An end at exactly midnight still belongs to the starting day and gets no line.
        if (end > day.addDays(1))
            head << QStringLiteral("Until %1 %2").arg(dayOf(end), timeOfDay(end));
        if (!inASlot) {
            addToDo(day, std::nullopt, entryText(text, head), false, occurrence.object);
            return;
        }
        // Measured from the start of the slot, so that a late start does not lose the last slot.
        // One hour from 9:45 is 900 + 3600 = 4500 seconds, which rounds up to 3 slots, 9:30 to
        // 11:00.
        const std::int64_t fromSlotStart = occurrence.start.secondsSinceEpoch() - slotStart.secondsSinceEpoch() + occurrence.seconds;
        // Limited before the conversion to int, so that an event lasting years cannot overflow it.
        const int slotCount = int(std::min<std::int64_t>((fromSlotStart + SlotSeconds - 1) / SlotSeconds, store::AppointmentSlots));
        const EntryText entry = entryText(text, head);
        // The field holds the slots after the first. An event of no length at 9:30 counts 0 slots,
        // and the lower bound turns the -1 into 0; the upper bound stops a long event at the day's
        // last slot.
        store::AppointmentFields fields{entry.title, std::clamp(slotCount - 1, 0, store::LastSlot - slot), cancelled, entry.details};
        result_.batch.add(store::BatchAppointment{day, slot, fields, occurrence.object});
        // One record for each appointment added to the batch, in the same order, because
        // appointmentLabels finds them by position. It keeps the true start and the uncut summary,
        // which the batch entry may have lost.
        result_.appointmentNames.append([&](QDataStream& out) {
            out << qint64(occurrence.start.secondsSinceEpoch());
            store::writeText(out, text.summary);
        });
    }

    void readToDo(icalcomponent* toDo)
    {
        const ComponentText text = componentText(toDo);
        icaltimetype due = zonedTime(toDo, ICAL_DUE_PROPERTY);
        // A to-do without a due date is placed on its start date, if it has one.
        if (icaltime_is_null_time(due))
            due = zonedTime(toDo, ICAL_DTSTART_PROPERTY);
        // Either sign is enough, since a file may give the completion date without the status.
        const bool completed = icalcomponent_get_status(toDo) == ICAL_STATUS_COMPLETED
                               || icalcomponent_get_first_property(toDo, ICAL_COMPLETED_PROPERTY);
        const store::ObjectIdentity object = objectOf(toDo);
        // With neither date, the to-do goes on the day the caller chose, is flagged as undated and
        // is counted.
        if (icaltime_is_null_time(due)) {
            ++result_.undatedToDos;
            addToDo(result_.undatedDay, toDoRowOf(toDo), entryText(text), completed, object, true);
            return;
        }
        const std::optional<Date> day = localMoment(due);
        if (!day) {
            result_.unreadable << QStringLiteral("to-do %1: %2").arg(quotedTitle(text), unreadableDate(due, "due date"));
            return;
        }
        // A to-do is stored by day only, so a due time is kept as a line of the details.
        const QStringList head = due.is_date ? QStringList() : QStringList{QStringLiteral("Due %1").arg(timeOfDay(*day))};
        addToDo(day->datePart(), toDoRowOf(toDo), entryText(text, head), completed, object);
    }

    // `row` is the row the file asks for; entries made from events pass none.
    void addToDo(Date day, std::optional<int> row, const EntryText& entry, bool completed,
                 const store::ObjectIdentity& object, bool undated = false)
    {
        result_.batch.add(store::BatchToDo{day, row, {entry.title, completed, entry.details}, object, undated});
    }

    // Only the month, the day and the limited title are stored; the full summary goes to
    // specialDayNames for the labels.
    void addSpecialDay(const ComponentText& text, Date first, const store::ObjectIdentity& object)
    {
        const QString title = entryText(text).title;
        result_.batch.add(store::BatchSpecialDay{int(first.month()), int(first.day()), title, object});
        result_.specialDayNames.append([&](QDataStream& out) { store::writeText(out, text.summary); });
    }

    // Limits recurring series only; single events and to-dos are read whatever their date.
    DateRange recurrences_;
    QHash<QString, QSet<QString>> moved_;   // occurrence keys by UID
    ReadCalendar result_;
};

}  // namespace

// Gives a label for each entry whose position `wanted` accepts, with the start and title as the
// file gave them.
QStringList appointmentLabels(const ReadCalendar& read, const EntryWanted& wanted)
{
    QStringList labels;
    qsizetype index = 0;
    read.appointmentNames.read([&](QDataStream& in) {
        qint64 seconds = 0;
        in >> seconds;
        const QString title = store::readText(in);
        // Asked only after the whole record is read, and the index moves on for unwanted ones too;
        // otherwise the stream and the positions would fall out of step.
        if (!wanted(index++))
            return;
        const Date start = Date::fromSeconds(seconds);
        labels << QStringLiteral("%1 %2 \"%3\"").arg(dayOf(start), timeOfDay(start), title);
    });
    return labels;
}

// These labels use the stored title, which may have been cut to the limit.
QStringList toDoLabels(const ReadCalendar& read, const EntryWanted& wanted)
{
    QStringList labels;
    read.batch.forEachToDo([&](qsizetype index, const store::BatchToDo& toDo) {
        if (wanted(index))
            labels << QStringLiteral("%1 \"%2\"").arg(dayOf(toDo.day), toDo.fields.text);
    });
    return labels;
}

QStringList specialDayLabels(const ReadCalendar& read, const EntryWanted& wanted)
{
    // The day and month come from the batch, the full title from the names.
    QStringList titles;
    qsizetype index = 0;
    read.specialDayNames.read([&](QDataStream& in) {
        const QString title = store::readText(in);
        if (wanted(index++))
            titles << title;
    });
    QStringList labels;
    // `titles` holds the wanted ones only, so the label being made, number labels.size(), takes
    // the title at that place. If positions 1 and 4 are wanted, position 4 takes titles[1]. This
    // needs `wanted` to answer the same way in both passes.
    read.batch.forEachSpecialDay([&](qsizetype index, const store::BatchSpecialDay& day) {
        if (wanted(index))
            labels << QStringLiteral("%1/%2 every year \"%3\"").arg(day.month).arg(day.day).arg(titles[labels.size()]);
    });
    return labels;
}

ReadCalendar readCalendar(QIODevice& in, const DateRange& recurrences, Date undatedDay)
{
    // A broken file is reported, never a reason for libical to stop the tool.
    icalerror_set_errors_are_fatal(0);
    QStringList overlongLines;
    Reader reader(recurrences, undatedDay);
    reader.read(in, overlongLines);
    ReadCalendar read = reader.take();
    // The overlong lines come first, ahead of the messages about single entries.
    read.unreadable = overlongLines + read.unreadable;
    return read;
}

ReadCalendar readCalendar(const QByteArray& text, const DateRange& recurrences, Date undatedDay)
{
    QBuffer in;
    // Set before open(), because QBuffer ignores setData once it is open.
    in.setData(text);
    in.open(QIODevice::ReadOnly);
    return readCalendar(in, recurrences, undatedDay);
}

}  // namespace qd::ics
