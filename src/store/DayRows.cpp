/*
 * Turns a day's stored appointments and to-do items into the fixed arrays of rows to show.
 * Appointments are sorted by time and laid down one after another, a title first and then its
 * continuation marks, so a later one overwrites text an earlier one left; to-do items go straight
 * to their row in the order given.
 */
#include "store/DayRows.h"

#include "store/Entries.h"

#include <algorithm>

namespace qd::store {

SlotRows slotRows(const std::vector<Appointment>& appointments)
{
    // In time order whatever order they come in: an entry added since the
    // day was read joins the end of its recordset.
    std::vector<const Appointment*> inTimeOrder;
    inTimeOrder.reserve(appointments.size());
    for (const Appointment& appointment : appointments)
        inTimeOrder.push_back(&appointment);
    // Stable, so appointments with equal times keep the order they came in, which decides whose
    // title shows.
    std::stable_sort(inTimeOrder.begin(), inTimeOrder.end(),
                     [](const Appointment* a, const Appointment* b) { return a->time < b->time; });
    SlotRows rows;
    for (const Appointment* entry : inTimeOrder) {
        const Appointment& appointment = *entry;
        const int s = appointment.FormLocation;
        if (s < 0 || s > LastSlot)
            continue;
        SlotRow& slot = rows[s];
        slot.text = appointment.Text;
        slot.struck = appointment.Strikethru;
        // When two appointments share a slot, the later title and strike-through win, but a tick
        // from either one stays.
        slot.details = slot.details || appointment.Details;
        // Slot 4 with two further slots marks 5 and 6; a title laid at 5 afterwards leaves the
        // mark at 6. coveredSlots() ends the span at LastSlot, which keeps j inside the array.
        for (int j = s + 1; j <= s + coveredSlots(appointment); ++j)
            rows[j].text = ContinuationMark;
    }
    return rows;
}

ToDoRowList toDoRows(const std::vector<ToDoItem>& toDos)
{
    ToDoRowList rows;
    for (const ToDoItem& item : toDos) {
        const int r = item.FormLocation;
        if (r < 0 || r >= ToDoRows)
            continue;
        ToDoRow& row = rows[r];
        row.text = item.Text;
        row.completed = row.completed || item.Completed;
        row.details = row.details || item.Details;
    }
    return rows;
}

DayRows dayRows(const std::vector<Appointment>& appointments, const std::vector<ToDoItem>& toDos)
{
    return {slotRows(appointments), toDoRows(toDos)};
}

}  // namespace qd::store
