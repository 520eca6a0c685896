/*
 * Turns the day's stored entries into grid rows by writing each one at its FormLocation, so a
 * later entry overwrites the text an earlier one put there.
 */
#include "dayview/DayRows.h"

#include "dayview/DayPage.h"
#include "store/Entries.h"

namespace qd::dayview {

DayRows dayRows(const std::vector<store::Appointment>& appointments, const std::vector<store::ToDoItem>& toDos)
{
    DayRows rows;
    for (const store::Appointment& appointment : appointments) {
        const int s = appointment.FormLocation;
        if (s < 0 || s > store::LastSlot)
            continue;
        SlotRow& slot = rows.slotRows[s];
        slot.text = appointment.Text;
        slot.struck = appointment.Strikethru;
        // With two entries in one slot the later title and strike-out win, but the tick stays if
        // either has details.
        slot.details = slot.details || appointment.Details;
        // An appointment at slot 4 that covers 2 more marks slots 5 and 6. A title already written
        // there would be lost, which is why the entries must come in time order.
        for (int j = s + 1; j <= s + store::coveredSlots(appointment); ++j)
            rows.slotRows[j].text = ContinuationMark;
    }
    for (const store::ToDoItem& item : toDos) {
        const int r = item.FormLocation;
        if (r < 0 || r >= store::ToDoRows)
            continue;
        ToDoRow& row = rows.toDoRows[r];
        row.text = item.Text;
        row.completed = row.completed || item.Completed;
        row.details = row.details || item.Details;
    }
    return rows;
}

}  // namespace qd::dayview
