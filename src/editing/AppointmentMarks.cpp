#include "editing/AppointmentMarks.h"

#include "dayview/frmDisplayDay.h"

#include <algorithm>

namespace qd::editing {
namespace {

constexpr int LastSlot = 28;

bool isMark(const QLabel* row)
{
    return row->text() == dayview::frmDisplayDay::ContinuationMark;
}

}  // namespace

void markSpan(SlotRows& rows, int slot, int extra)
{
    for (int i = slot + 1; i <= std::min(slot + extra, LastSlot); ++i)
        if (rows[i]->text().isEmpty())
            rows[i]->setText(dayview::frmDisplayDay::ContinuationMark);
}

void clearMarksAfter(SlotRows& rows, int first)
{
    for (int i = first; i <= LastSlot && (rows[i]->text().isEmpty() || isMark(rows[i])); ++i)
        rows[i]->clear();
}

void clearSpan(SlotRows& rows, int slot, int extra)
{
    for (int i = slot + 1; i <= std::min(slot + extra, LastSlot) && isMark(rows[i]); ++i)
        rows[i]->clear();
}

}  // namespace qd::editing
