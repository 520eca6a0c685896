/*
 * Copies one entry onto a list of dates, handling each date completely before the next. For a date
 * it finds the target place, settles whether that place can be used, and writes through the shared
 * helper that words a refusal. A declined overwrite or a full list skips just that date, while a
 * refused write ends the loop and returns false.
 */
#include "editing/CopyToDates.h"

#include "calendar/CalendarWrite.h"
#include "platform/Services.h"
#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"

namespace qd::editing {
namespace {

// The messages' line breaks; a bare carriage return draws as nothing in Qt.
const QChar LineBreak = u'\n';

bool overwriteAnswered(Date start, const QString& existingTitle)
{
    const QString text = QStringLiteral("Overwrite this appointment?") + LineBreak + ShortDate(start) + u' '
                         + LongTime(start) + LineBreak + existingTitle;
    return platform::dialogs().message(text, QStringLiteral("Time/Date already taken"), platform::Buttons::YesNo)
           == platform::Answer::Yes;
}

bool written(const std::function<void()>& write, Date day)
{
    return calendar::writeEntry(write,
                                QStringLiteral("The entry could not be copied to %1: that place was taken meanwhile.")
                                    .arg(ShortDate(day)),
                                QStringLiteral("Not copied"),
                                QStringLiteral("The dates before %1 were copied; the copy stops here.").arg(ShortDate(day)));
}

}  // namespace

bool copyAppointmentToDates(store::Database& db, const CopyStrip& strip, std::span<const Date> dates)
{
    for (Date day : dates) {
        // The strip's slot number is turned into a moment on the target day, so the source day's
        // date plays no part in the comparison below.
        const Date start = store::slotStart(day, strip.formLocation);
        // Only the target day can hold an appointment starting on it, so its
        // rows stand for the whole table. Whole seconds on both sides: a
        // moment is taken only by an appointment that starts at that second.
        store::Recordset<store::Appointment> rows(db, store::queries::appointmentsOnDay(day));
        // A match leaves the recordset standing on the found row; the question, the kept
        // struck-out state and the change itself all rely on that position.
        const bool taken = rows.findFirst([start](const store::Appointment& row) { return row.time == start; });
        if (taken && !overwriteAnswered(start, rows.current().Text))
            continue;
        const bool ok = written([&] {
            // An overwrite passes on the target's own Strikethru, whereas a new row starts as not
            // struck out, whatever the source was.
            if (taken)
                store::changeAppointment(rows, {strip.text, strip.additionalTimePeriods, rows.current().Strikethru,
                                                strip.memo});
            else
                store::addAppointment(rows, day, strip.formLocation,
                                      {strip.text, strip.additionalTimePeriods, false, strip.memo});
        }, day);
        if (!ok)
            return false;
    }
    return true;
}

bool copyToDoToDates(store::Database& db, const CopyStrip& strip, std::span<const Date> dates)
{
    for (Date day : dates) {
        // The free row is looked up anew for each day, so the same item may land on row 2 of one
        // date and row 7 of another. The strip's own row number is not used.
        const std::optional<int> row = store::lowestFreeToDoRow(db, day);
        if (!row) {
            platform::dialogs().message(QStringLiteral("Cannot copy to") + ShortDate(day),
                                        QStringLiteral("To Do List is Full"));
            continue;
        }
        store::Recordset<store::ToDoItem> items(db, store::queries::toDosOnDay(day));
        if (!written([&] { store::addToDo(items, day, *row, {strip.text, false, strip.memo}); }, day))
            return false;
    }
    return true;
}

}  // namespace qd::editing
