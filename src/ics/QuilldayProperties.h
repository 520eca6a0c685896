// The planner's own iCalendar property: the to-do row an item stood in, so
// that a round trip puts it back there. Shown rows are numbered 1-24.
#pragma once

#include <libical/ical.h>

#include <optional>

namespace qd::ics {

inline constexpr char ToDoRowName[] = "X-QUILLDAY-ROW";

icalproperty* newToDoRowProperty(int formLocation);
// The row (0-23) the component names; nothing when it names none or no row.
std::optional<int> toDoRowOf(icalcomponent* toDo);

}  // namespace qd::ics
