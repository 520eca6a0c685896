/*
 * Streams a calendar's rows out as iCalendar text. Each write function describes one kind of row
 * to a ComponentSink, so the same code can build a libical object or append text. exportCalendar
 * takes the text path through StreamedCalendar, which puts the components between the opening
 * lines and END:VCALENDAR, and collects a message for each row it leaves out.
 */
#include "ics/CalendarExport.h"

#include "ics/ComponentBuilder.h"
#include "ics/ComponentTextWriter.h"
#include "ics/ExportedComponents.h"
#include "ics/IcalTime.h"
#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/RowAccess.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>

#include <charconv>
#include <stdexcept>

namespace qd::ics {
namespace {

// Special days repeat from a leap year, so that 29 February has its first
// day too.
constexpr int SpecialDayFirstYear = 2000;

// Made from the kind, the day number and the place, not from the text, so the entry in a given
// place gets the same UID at every export, even after its title is edited. Place 3 on day number
// 150000 gives "appointment-150000-3@quillday".
QByteArray uid(const char* kind, Date day, int place)
{
    QByteArray id(kind);
    id.reserve(id.size() + 40);
    const auto addNumber = [&id](std::int64_t number) {
        // A 64-bit number takes at most 20 characters with its sign, so to_chars cannot run out of
        // room.
        char digits[24];
        id += '-';
        id.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    };
    addNumber(day.wholeDay());
    addNumber(place);
    id += "@quillday";
    return id;
}

// The details travel only where the entry says it has them.
template <class Row>
void writeDetails(const Row& row, ComponentSink& out)
{
    if (row.Details)
        out.text(ICAL_DESCRIPTION_PROPERTY, row.Memo.toUtf8());
}

// Runs one of the write functions against a builder instead of the text writer, so a component
// built as an object follows the same rules as an exported one.
template <class Write, class Row>
IcalComponent built(Write write, const Row& row, const QByteArray& uid, icaltimetype stamp)
{
    ComponentBuilder builder;
    write(row, uid, stamp, builder);
    return builder.take();
}

}  // namespace

icaltimetype currentStamp()
{
    return icaltime_from_timet_with_zone(QDateTime::currentSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

// The end is reckoned in whole half-hour slots. `covered` counts the slots after the first, hence
// the + 1: an appointment at 9:00 that covers 2 more slots ends 90 minutes later, at 10:30.
void writeAppointment(const store::Appointment& row, const QByteArray& uid, icaltimetype stamp, ComponentSink& out)
{
    out.begin(ICAL_VEVENT_COMPONENT);
    out.text(ICAL_UID_PROPERTY, uid);
    out.time(ICAL_DTSTAMP_PROPERTY, stamp);
    const int covered = store::coveredSlots(row);
    const Date start = store::slotStart(row.date, row.FormLocation);
    out.time(ICAL_DTSTART_PROPERTY, floatingDateTime(start));
    out.time(ICAL_DTEND_PROPERTY, floatingDateTime(start.addMinutes(30 * (covered + 1))));
    out.text(ICAL_SUMMARY_PROPERTY, row.Text.toUtf8());
    writeDetails(row, out);
    // A struck-through appointment is still written, marked as cancelled, so that its text is not
    // lost.
    if (row.Strikethru)
        out.status(ICAL_STATUS_CANCELLED);
    out.end();
}

void writeToDo(const store::ToDoItem& row, const QByteArray& uid, icaltimetype stamp, ComponentSink& out)
{
    out.begin(ICAL_VTODO_COMPONENT);
    out.text(ICAL_UID_PROPERTY, uid);
    out.time(ICAL_DTSTAMP_PROPERTY, stamp);
    out.time(ICAL_DUE_PROPERTY, dateValue(row.date));
    out.text(ICAL_SUMMARY_PROPERTY, row.Text.toUtf8());
    writeDetails(row, out);
    out.status(row.Completed ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION);
    // The moment of the tick is not kept; the export is the latest it can be.
    if (row.Completed)
        out.time(ICAL_COMPLETED_PROPERTY, stamp);
    // The row within the day goes along, so that an import can ask for the same row again.
    out.toDoRow(row.FormLocation);
    out.end();
}

void writeSpecialDay(const store::SpecialDay& row, const QByteArray& uid, icaltimetype stamp, ComponentSink& out)
{
    const Date first = specialDayFirstDate(row);
    out.begin(ICAL_VEVENT_COMPONENT);
    out.text(ICAL_UID_PROPERTY, uid);
    out.time(ICAL_DTSTAMP_PROPERTY, stamp);
    out.time(ICAL_DTSTART_PROPERTY, dateValue(first));
    // DTEND is the first moment after the event, so a single day ends on the next date: 25
    // December runs from 20001225 to 20001226.
    out.time(ICAL_DTEND_PROPERTY, dateValue(first.addDays(1)));
    out.everyYear();
    out.text(ICAL_SUMMARY_PROPERTY, row.Text.toUtf8());
    // Keeps the day from showing as busy time in programs that look for free hours.
    out.transparent();
    out.end();
}

IcalComponent appointmentEvent(const store::Appointment& row, const QByteArray& uid, icaltimetype stamp)
{
    return built(writeAppointment, row, uid, stamp);
}

IcalComponent toDoItem(const store::ToDoItem& row, const QByteArray& uid, icaltimetype stamp)
{
    return built(writeToDo, row, uid, stamp);
}

IcalComponent specialDayEvent(const store::SpecialDay& row, const QByteArray& uid, icaltimetype stamp)
{
    return built(writeSpecialDay, row, uid, stamp);
}

// Expects a month and day that exist in the leap year; exportCalendar tests them with
// QDate::isValid before it calls this.
Date specialDayFirstDate(const store::SpecialDay& row)
{
    return Date::fromYmd(SpecialDayFirstYear, unsigned(row.Month), unsigned(row.Day));
}

namespace {

// libical writes a date after its last year as 00000000T000000, a date that
// no program reads back.
template <class Row>
bool carried(const Row& row)
{
    return row.date.year() <= LastCarriedYear;
}

template <class Row>
QString notCarried(const char* kind, const Row& row)
{
    return QStringLiteral("%1 \"%2\" on %3: iCalendar files carry no year after %4 here")
        .arg(QLatin1String(kind), row.Text, ShortDate(row.date)).arg(LastCarriedYear);
}

// A heavy calendar holds over a hundred thousand entries: each component is
// written as text as soon as its row is read, inside the calendar's own
// lines, and the text goes out in pieces of a fixed size.
class StreamedCalendar {
public:
    // libical writes an empty calendar, which is cut just before its END line. The head waits in
    // pending_ for the components to follow it, and the tail is kept in ending_ until finish().
    explicit StreamedCalendar(QIODevice& out) : out_(out), writer_(pending_)
    {
        IcalComponent calendar(icalcomponent_new_vcalendar());
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Quillday//quillday-ics//EN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
        const QByteArray text = calendar.text();
        const qsizetype end = text.lastIndexOf("END:VCALENDAR");
        pending_ = text.left(end);
        ending_ = text.mid(end);
        // A piece is flushed only after the component that fills it, so the buffer needs room past
        // PieceSize: 65536 bytes and 16384 more, enough for most components without growing.
        pending_.reserve(PieceSize + PieceSize / 4);
    }

    template <class Write, class Row>
    void add(Write write, const Row& row, const QByteArray& uid, icaltimetype stamp)
    {
        write(row, uid, stamp, writer_);
        // Tested after a whole component is written, so a piece can be larger than PieceSize but
        // does not end in the middle of a component.
        if (pending_.size() >= PieceSize)
            flush();
    }

    // Must come after the last add: it writes the closing line and whatever is still waiting in
    // the buffer, which for a small calendar is the whole text.
    void finish()
    {
        pending_ += ending_;
        flush();
    }

private:
    static constexpr qsizetype PieceSize = 64 * 1024;

    void flush()
    {
        // A short write counts as a failure too, or the file would silently lack its middle.
        if (out_.write(pending_) != pending_.size())
            throw std::runtime_error("cannot write the iCalendar file: " + out_.errorString().toStdString());
        // resize(0) keeps the reserved memory for the next piece, which clear() would give back.
        pending_.resize(0);
    }

    QIODevice& out_;
    // Declared before writer_, which is constructed with it and appends to it.
    QByteArray pending_;
    ComponentTextWriter writer_;
    QByteArray ending_;
};

}  // namespace

QStringList exportCalendar(store::Database& db, const DateRange& range, QIODevice& out)
{
    // Taken once, so every component of one export bears the same stamp.
    const icaltimetype stamp = currentStamp();
    StreamedCalendar calendar(out);
    QStringList leftOut;
    // The rows stream from the file as they are written: the export of any
    // calendar holds one entry at a time.
    store::forEachRow<store::Appointment>(db, store::queries::appointmentsFromThrough(range.first, range.last),
                                          [&](const store::Appointment& row) {
                                              if (carried(row))
                                                  calendar.add(writeAppointment, row,
                                                               uid("appointment", row.date, row.FormLocation), stamp);
                                              else
                                                  leftOut << notCarried("appointment", row);
                                          });
    store::forEachRow<store::ToDoItem>(db, store::queries::toDosFromThrough(range.first, range.last),
                                       [&](const store::ToDoItem& row) {
                                           if (carried(row))
                                               calendar.add(writeToDo, row, uid("todo", row.date, row.FormLocation), stamp);
                                           else
                                               leftOut << notCarried("to-do", row);
                                       });
    // Special days belong to no year, so the range does not limit them.
    const store::Recordset specialDays(db, store::queries::specialDaysInCalendarOrder());
    int index = 0;
    for (const store::SpecialDay& row : specialDays.rows()) {
        // Only another tool stores a day like 13/40; written out, it would
        // come back every year on some other date.
        if (QDate::isValid(SpecialDayFirstYear, row.Month, row.Day))
            calendar.add(writeSpecialDay, row, uid("special-day", specialDayFirstDate(row), index), stamp);
        else
            leftOut << QStringLiteral("special day \"%1\" on %2/%3: no year has that date")
                           .arg(row.Text).arg(row.Month).arg(row.Day);
        // Counts the rows left out as well. The index also keeps the UIDs of two special days on
        // the same date apart.
        ++index;
    }
    calendar.finish();
    return leftOut;
}

}  // namespace qd::ics
