/*
 * Matches typed numbers against the times that have a slot, hour by hour, instead of splitting
 * them into hours and minutes.
 */
#include "dayview/TypedEntry.h"

#include "shared/TypedKeys.h"
#include "store/Rows.h"

namespace qd::dayview {
namespace {

// Slots start at 6:00a, two to the hour.
constexpr int slotOf(int hour24, bool halfPast)
{
    // 12:30p is hour 12 and half past: (12 - 6) * 2 + 1 = slot 13.
    return (hour24 - 6) * 2 + (halfPast ? 1 : 0);
}

}  // namespace

int typedNumber(const QString& digits)
{
    return TypedKeys::numberOf(digits, 4);
}

std::optional<int> morningSlot(int n)
{
    // 7, 70 and 700 all give slot 2; 73 and 730 give slot 3.
    for (int hour = 6; hour <= 11; ++hour) {
        if (n == hour || n == hour * 10 || n == hour * 100)
            return slotOf(hour, false);
        if (n == hour * 10 + 3 || n == hour * 100 + 30)
            return slotOf(hour, true);
    }
    return std::nullopt;
}

std::optional<int> afternoonSlot(int n)
{
    if (n == 12 || n == 120 || n == 1200)
        return slotOf(12, false);
    if (n == 123 || n == 1230)
        return slotOf(12, true);
    // 10 before "p" is read as 1:00p, since 10 at night has no slot.
    for (int hour = 1; hour <= 8; ++hour) {
        if (n == hour || n == hour * 10 || n == hour * 100)
            return slotOf(hour + 12, false);
        // 8:00p is slot 28, the last one, so 8:30p is left out.
        if (hour <= 7 && (n == hour * 10 + 3 || n == hour * 100 + 30))
            return slotOf(hour + 12, true);
    }
    return std::nullopt;
}

std::optional<int> toDoRowNumber(int n)
{
    if (n < 1 || n > store::ToDoRows)
        return std::nullopt;
    return n - 1;
}

}  // namespace qd::dayview
