// What the day's rows show for its stored entries, worked out before any
// control is touched, so that a change of date repaints only the rows whose
// look changed.
#pragma once

#include "store/Rows.h"

#include <QString>

#include <array>
#include <vector>

namespace qd::dayview {

struct SlotRow {
    QString text;          // empty, the continuation mark or a title
    bool struck = false;   // the title is drawn struck through
    bool details = false;  // the details box is ticked
};

struct ToDoRow {
    QString text;
    bool completed = false;
    bool details = false;
};

struct DayRows {
    std::array<SlotRow, store::AppointmentSlots> slotRows;
    std::array<ToDoRow, store::ToDoRows> toDoRows;
};

// Entries in time order. A title that starts inside an earlier span replaces
// that span's mark in its own slot while the marks around it stay. A slot or
// row outside the grid (written by another tool) has no row and is left off.
DayRows dayRows(const std::vector<store::Appointment>& appointments, const std::vector<store::ToDoItem>& toDos);

}  // namespace qd::dayview
