/*
 * Reads one day's reminder data through a database handle that lives only for the call, in an
 * order where each step needs the one before.
 */
#include "agent/ReminderDay.h"

#include "store/Database.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/SettingsRow.h"

namespace qd::agent {

ReminderDay readReminderDay(const QString& path, Date systemNow)
{
    const auto db = store::Database::openForReading(path);
    ReminderDay today;
    today.settings = store::readSettings(*db);
    // rule() is built from the settings just read. With an adjustment of +1 hour, 23:30 becomes
    // 00:30 and the day is tomorrow's.
    today.calendarNow = today.rule().calendarNow(systemNow);
    today.day = today.calendarNow.datePart();
    const store::Recordset<store::Appointment> appointments(*db, store::queries::appointmentsOnDay(today.day));
    // What the day view's rows would show, so both remind of the same.
    today.rows = store::slotRows(appointments.rows());
    for (const store::Appointment& appointment : appointments.rows())
        if (appointment.Details && appointment.FormLocation >= 0 && appointment.FormLocation <= store::LastSlot)
            today.details[appointment.FormLocation] = appointment.Memo;
    return today;
}

}  // namespace qd::agent
