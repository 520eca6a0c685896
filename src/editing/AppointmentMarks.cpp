/*
 * Adds and removes continuation marks in the slot rows in memory, with each walk bounded by
 * LastSlot.
 */
#include "editing/AppointmentMarks.h"

#include <algorithm>

namespace qd::editing {

using dayview::ContinuationMark;
using store::LastSlot;

void markSpan(SlotTexts& rows, int slot, int extra)
{
    // Slot 5 with 2 extra visits rows 6 and 7, never row 5 itself.
    for (int i = slot + 1; i <= std::min(slot + extra, LastSlot); ++i)
        if (rows[i].isEmpty())
            rows[i] = ContinuationMark;
}

void clearMarksAfter(SlotTexts& rows, int first)
{
    for (int i = first; i <= LastSlot && dayview::isFreeSlotText(rows[i]); ++i)
        rows[i].clear();
}

void clearSpan(SlotTexts& rows, int slot, int extra)
{
    for (int i = slot + 1; i <= std::min(slot + extra, LastSlot) && rows[i] == ContinuationMark; ++i)
        rows[i].clear();
}

}  // namespace qd::editing
