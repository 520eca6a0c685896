// Which slot or to-do row a typed time or number opens on the day view: the
// digits typed before a letter, read as a time with its colon left out
// ("7" or "700" then "a" is 7:00a, "123" then "p" is 12:30p), or as a row
// number before "t".
#pragma once

#include <QString>

#include <optional>

namespace qd::dayview {

// The typed digits as a number: 0 when none, or more than four of them.
int typedNumber(const QString& digits);

// Slot 0..28 for `number` typed before "a" (morning) or "p" (afternoon and
// evening); nothing when the time has no slot.
std::optional<int> morningSlot(int number);
std::optional<int> afternoonSlot(int number);

// To-do row 0..23 for `number` typed before "t"; nothing outside 1..24.
std::optional<int> toDoRowNumber(int number);

}  // namespace qd::dayview
