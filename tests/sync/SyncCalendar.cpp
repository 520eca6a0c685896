/*
 * Puts a sync set-up into a fresh calendar file, then edits and lists that file through the
 * store's own functions. Each method opens its records for the one call, so a listing shows what
 * the file holds at that moment, including what a sync or another connection has written. The
 * password is not part of the set-up written here; it is taken from the server object at each
 * sync, so that object must outlive the calendar.
 */
#include "sync/SyncCalendar.h"

#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/SyncRecords.h"

namespace qd::test {

SyncCalendar::SyncCalendar(const CalDavServer& server, const QUrl& calendarUrl) : server_(server)
{
    store::SyncSetup setup;
    setup.serverUrl = calendarUrl.toString();
    setup.calendarUrl = calendarUrl.toString();
    setup.calendarName = QStringLiteral("calendar");
    setup.user = server.user();
    store::writeSyncSetup(db(), setup);
}

sync::SyncReport SyncCalendar::sync(int timeoutMs)
{
    // The set-up is read afresh and dereferenced unchecked: after store::forgetSync() on this
    // file, write a new one before calling this.
    return sync::syncNow(db(), *store::readSyncSetup(db()), server_.password(), {timeoutMs, SyncToday});
}

sync::SyncReport SyncCalendar::syncInBatches(int batchSize, const std::function<void()>& afterPullBatch, int timeoutMs)
{
    return sync::syncNow(db(), *store::readSyncSetup(db()), server_.password(), {timeoutMs, SyncToday, batchSize, afterPullBatch});
}

void SyncCalendar::addAppointment(Date day, int slot, const QString& title, int span, const QString& details)
{
    // Opened for the same day the entry is added to, so that the store's function works on that
    // day's rows.
    store::Recordset<store::Appointment> rows(db(), store::queries::appointmentsOnDay(day));
    store::addAppointment(rows, day, slot, {title, span, false, details});
}

void SyncCalendar::addToDo(Date day, int row, const QString& title)
{
    store::Recordset<store::ToDoItem> rows(db(), store::queries::toDosOnDay(day));
    store::addToDo(rows, day, row, {title, false, {}});
}

void SyncCalendar::addSpecialDay(int month, int day, const QString& title)
{
    store::Recordset<store::SpecialDay> days(db(), store::queries::specialDaysInCalendarOrder());
    // The new row is filled in through the reference; update() then stores it.
    store::SpecialDay& row = days.addNew();
    row.Month = month;
    row.Day = day;
    row.Text = title;
    days.update();
}

void SyncCalendar::renameAppointment(Date day, int slot, const QString& title)
{
    store::Recordset<store::Appointment> rows(db(), store::queries::appointmentsOnDay(day));
    // Throws, so that a test with a wrong day or slot stops here instead of going on with nothing
    // renamed.
    if (!store::findByFormLocation(rows, slot))
        throw std::runtime_error("no appointment there");
    const store::Appointment& row = rows.current();
    // The change takes the whole content of the entry, so span, strike-through and details are
    // handed back as they were. The memo counts only while Details is set.
    store::changeAppointment(rows, {title, row.additionaltimeperiods, row.Strikethru, row.Details ? row.Memo : QString()});
}

void SyncCalendar::deleteAppointment(Date day, int slot)
{
    store::Recordset<store::Appointment> rows(db(), store::queries::appointmentsOnDay(day));
    store::deleteAt(rows, slot);
}

QStringList SyncCalendar::appointments()
{
    QStringList lines;
    // The bounds are wide enough that an entry a sync put on a wrong day still shows in the list.
    const store::Recordset<store::Appointment> rows(db(), store::queries::appointmentsFromThrough(Date::fromYmd(100, 1, 1), Date::fromYmd(9999, 12, 31)));
    for (const store::Appointment& row : rows.rows()) {
        // All three values go in at once, so that a "%1" inside a title is left as it is.
        QString line = QStringLiteral("%1 %2 %3").arg(ShortDate(row.date), Format(row.time, u"h:Nna/p"), row.Text);
        if (row.additionaltimeperiods > 0)
            line += QStringLiteral(" +%1").arg(row.additionaltimeperiods);
        lines << line;
    }
    return lines;
}

QStringList SyncCalendar::toDos()
{
    QStringList lines;
    const store::Recordset<store::ToDoItem> rows(db(), store::queries::toDosFromThrough(Date::fromYmd(100, 1, 1), Date::fromYmd(9999, 12, 31)));
    // Rows are stored from 0 and listed from 1: FormLocation 0 reads "row 1".
    for (const store::ToDoItem& row : rows.rows())
        lines << QStringLiteral("%1 row %2 %3").arg(ShortDate(row.date)).arg(row.FormLocation + 1).arg(row.Text);
    return lines;
}

QStringList SyncCalendar::specialDays()
{
    QStringList lines;
    const store::Recordset<store::SpecialDay> rows(db(), store::queries::specialDaysInCalendarOrder());
    for (const store::SpecialDay& row : rows.rows())
        lines << QStringLiteral("%1/%2 %3").arg(row.Month).arg(row.Day).arg(row.Text);
    return lines;
}

// Empty both when the slot holds no appointment and when the appointment has no details; use
// appointments() to tell the two apart.
QString SyncCalendar::detailsAt(Date day, int slot)
{
    store::Recordset<store::Appointment> rows(db(), store::queries::appointmentsOnDay(day));
    if (!store::findByFormLocation(rows, slot))
        return {};
    return rows.current().Details ? rows.current().Memo : QString();
}

}  // namespace qd::test
