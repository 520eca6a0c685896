#include "ics/CalendarExport.h"

#include "ics/ExportedComponents.h"
#include "ics/IcalTime.h"
#include "ics/QuilldayProperties.h"
#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/RowAccess.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>

#include <stdexcept>

namespace qd::ics {
namespace {

// Special days repeat from a leap year, so that 29 February has its first
// day too.
constexpr int SpecialDayFirstYear = 2000;

QByteArray utf8(const QString& text) { return text.toUtf8(); }

QByteArray uid(const char* kind, Date day, int place)
{
    return QByteArray(kind) + '-' + QByteArray::number(day.wholeDay()) + '-' + QByteArray::number(place) + "@quillday";
}

void addText(icalcomponent* component, icalproperty* (*make)(const char*), const QString& text)
{
    icalcomponent_add_property(component, make(utf8(text).constData()));
}

// The details travel only where the entry says it has them.
template <class Row>
void addDetails(icalcomponent* component, const Row& row)
{
    if (row.Details)
        addText(component, icalproperty_new_description, row.Memo);
}

}  // namespace

icaltimetype currentStamp()
{
    return icaltime_from_timet_with_zone(QDateTime::currentSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

IcalComponent appointmentEvent(const store::Appointment& row, const QByteArray& uid, icaltimetype stamp)
{
    IcalComponent event(icalcomponent_new_vevent());
    icalcomponent_add_property(event.get(), icalproperty_new_uid(uid));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
    const int covered = store::coveredSlots(row);
    const Date start = store::slotStart(row.date, row.FormLocation);
    icalcomponent_add_property(event.get(), icalproperty_new_dtstart(floatingDateTime(start)));
    icalcomponent_add_property(event.get(), icalproperty_new_dtend(floatingDateTime(start.addMinutes(30 * (covered + 1)))));
    addText(event.get(), icalproperty_new_summary, row.Text);
    addDetails(event.get(), row);
    if (row.Strikethru)
        icalcomponent_add_property(event.get(), icalproperty_new_status(ICAL_STATUS_CANCELLED));
    return event;
}

IcalComponent toDoItem(const store::ToDoItem& row, const QByteArray& uid, icaltimetype stamp)
{
    IcalComponent toDo(icalcomponent_new_vtodo());
    icalcomponent_add_property(toDo.get(), icalproperty_new_uid(uid));
    icalcomponent_add_property(toDo.get(), icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(toDo.get(), icalproperty_new_due(dateValue(row.date)));
    addText(toDo.get(), icalproperty_new_summary, row.Text);
    addDetails(toDo.get(), row);
    icalcomponent_add_property(toDo.get(), icalproperty_new_status(row.Completed ? ICAL_STATUS_COMPLETED
                                                                                 : ICAL_STATUS_NEEDSACTION));
    // The moment of the tick is not kept; the export is the latest it can be.
    if (row.Completed)
        icalcomponent_add_property(toDo.get(), icalproperty_new_completed(stamp));
    icalcomponent_add_property(toDo.get(), newToDoRowProperty(row.FormLocation));
    return toDo;
}

IcalComponent specialDayEvent(const store::SpecialDay& row, const QByteArray& uid, icaltimetype stamp)
{
    IcalComponent event(icalcomponent_new_vevent());
    const Date first = specialDayFirstDate(row);
    icalcomponent_add_property(event.get(), icalproperty_new_uid(uid));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstart(dateValue(first)));
    icalcomponent_add_property(event.get(), icalproperty_new_dtend(dateValue(first.addDays(1))));
    icalrecurrencetype yearly;
    icalrecurrencetype_clear(&yearly);
    yearly.freq = ICAL_YEARLY_RECURRENCE;
    icalcomponent_add_property(event.get(), icalproperty_new_rrule(yearly));
    addText(event.get(), icalproperty_new_summary, row.Text);
    icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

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
// written and freed as soon as it is made, inside the calendar's own lines.
class StreamedCalendar {
public:
    explicit StreamedCalendar(QIODevice& out) : out_(out)
    {
        IcalComponent calendar(icalcomponent_new_vcalendar());
        icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Quillday//quillday-ics//EN"));
        icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
        const QByteArray text = calendar.text();
        const qsizetype end = text.lastIndexOf("END:VCALENDAR");
        write(text.left(end));
        ending_ = text.mid(end);
    }

    void add(const IcalComponent& component) { write(component.text()); }
    void finish() { write(ending_); }

private:
    void write(const QByteArray& bytes)
    {
        if (out_.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the iCalendar file: " + out_.errorString().toStdString());
    }

    QIODevice& out_;
    QByteArray ending_;
};

}  // namespace

QStringList exportCalendar(store::Database& db, const DateRange& range, QIODevice& out)
{
    const icaltimetype stamp = currentStamp();
    StreamedCalendar calendar(out);
    QStringList leftOut;
    // The rows stream from the file as they are written: the export of any
    // calendar holds one entry at a time.
    store::forEachRow<store::Appointment>(db, store::queries::appointmentsFromThrough(range.first, range.last),
                                          [&](const store::Appointment& row) {
                                              if (carried(row))
                                                  calendar.add(appointmentEvent(
                                                      row, uid("appointment", row.date, row.FormLocation), stamp));
                                              else
                                                  leftOut << notCarried("appointment", row);
                                          });
    store::forEachRow<store::ToDoItem>(db, store::queries::toDosFromThrough(range.first, range.last),
                                       [&](const store::ToDoItem& row) {
                                           if (carried(row))
                                               calendar.add(toDoItem(row, uid("todo", row.date, row.FormLocation), stamp));
                                           else
                                               leftOut << notCarried("to-do", row);
                                       });
    const store::Recordset specialDays(db, store::queries::specialDaysInCalendarOrder());
    int index = 0;
    for (const store::SpecialDay& row : specialDays.rows()) {
        // Only another tool stores a day like 13/40; written out, it would
        // come back every year on some other date.
        if (QDate::isValid(SpecialDayFirstYear, row.Month, row.Day))
            calendar.add(specialDayEvent(row, uid("special-day", specialDayFirstDate(row), index), stamp));
        else
            leftOut << QStringLiteral("special day \"%1\" on %2/%3: no year has that date")
                           .arg(row.Text).arg(row.Month).arg(row.Day);
        ++index;
    }
    calendar.finish();
    return leftOut;
}

}  // namespace qd::ics
