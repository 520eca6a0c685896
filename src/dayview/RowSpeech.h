// What a screen reader says for the day grid's rows: what a sighted user
// reads off their text, font, ticks and colours, in words.
#pragma once

#include "store/DayRows.h"

#include <QString>

namespace qd::dayview {

// "9:00a, Dentist, 2 more half hours, has details"; "9:30a, Dentist
// continues" for a half hour an appointment above covers; "9:30a, empty".
// A struck-out title is "cancelled"; the slot flagged by the last reminder
// says "reminder now".
QString spokenSlot(const store::SlotRows& rows, int slot, const QString& time, bool reminded);

// "to-do 3, Call Ann, completed"; "to-do 3, empty".
QString spokenToDo(const store::ToDoRow& row, int index);

}  // namespace qd::dayview
