#include "editing/CopyToDates.h"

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

}  // namespace

void copyAppointmentToDates(store::Database& db, const CopyStrip& strip, std::span<const Date> dates)
{
    store::Recordset<store::Appointment> all(db, store::queries::allAppointments());
    for (Date day : dates) {
        const Date start = store::slotStart(day, strip.formLocation);
        // Whole seconds on both sides: a moment is taken only by an
        // appointment that starts at exactly that second.
        if (!all.findFirst([start](const store::Appointment& row) { return row.time == start; })) {
            store::addAppointment(all, day, strip.formLocation,
                                  {strip.text, strip.additionalTimePeriods, false, strip.memo});
        } else if (overwriteAnswered(start, all.current().Text)) {
            store::changeAppointment(all, {strip.text, strip.additionalTimePeriods, all.current().Strikethru,
                                           strip.memo});
        }
    }
}

void copyToDoToDates(store::Database& db, const CopyStrip& strip, std::span<const Date> dates)
{
    for (Date day : dates) {
        const std::optional<int> row = store::lowestFreeToDoRow(db, day);
        if (!row) {
            platform::dialogs().message(QStringLiteral("Cannot copy to") + ShortDate(day),
                                        QStringLiteral("To Do List is Full"));
            continue;
        }
        store::Recordset<store::ToDoItem> items(db, store::queries::toDosOnDay(day));
        store::addToDo(items, day, *row, {strip.text, false, strip.memo});
    }
}

}  // namespace qd::editing
