// What the day's rows show for its stored entries: the one rule by which
// an appointment's title and its continuation marks fill the slots. The day
// view draws these rows, its editors and the reminders ask them, and a
// program without windows can work them out from the same entries.
#pragma once

#include "store/Rows.h"

#include <QString>

#include <array>
#include <vector>

namespace qd::store {

// A slot row's text: empty (free), ContinuationMark (an extra half-hour of
// an appointment above it, also free) or the title of the appointment that
// starts there.
inline const QString ContinuationMark = QStringLiteral("v v v v v");

inline bool isFreeSlotText(const QString& text)
{
    return text.isEmpty() || text == ContinuationMark;
}

struct SlotRow {
    QString text;          // empty, the continuation mark or a title
    bool struck = false;   // the title is drawn struck through
    bool details = false;  // the details box is ticked

    // No appointment starts here.
    bool isFree() const { return isFreeSlotText(text); }
};

struct ToDoRow {
    QString text;
    bool completed = false;
    bool details = false;

    bool isFree() const { return text.isEmpty(); }
};

using SlotRows = std::array<SlotRow, AppointmentSlots>;
using ToDoRowList = std::array<ToDoRow, ToDoRows>;

struct DayRows {
    SlotRows slotRows;
    ToDoRowList toDoRows;
};

// Appointments are taken in time order. A title that starts inside an earlier span
// replaces that span's mark in its own slot while the marks around it stay.
// A slot outside the grid (written by another tool) has no row and is left off.
SlotRows slotRows(const std::vector<Appointment>& appointments);
ToDoRowList toDoRows(const std::vector<ToDoItem>& toDos);
DayRows dayRows(const std::vector<Appointment>& appointments, const std::vector<ToDoItem>& toDos);

}  // namespace qd::store
