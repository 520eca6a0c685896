// The continuation rows of the day view's slots as the appointment editor
// keeps them after a save or a delete. A slot's row reads empty (free), the
// continuation mark (an extra half-hour of an appointment above: also free)
// or a title. The editor never writes over a title.
#pragma once

#include "dayview/DayPage.h"

namespace qd::editing {

using dayview::SlotTexts;

// The span of the appointment at `slot` with `extra` further slots: each
// empty row in it gets the mark; titles and marks stay.
void markSpan(SlotTexts& rows, int slot, int extra);

// After an appointment was shortened: from slot `first` on, marks are
// cleared through empty rows until the first title, which ends the walk.
void clearMarksAfter(SlotTexts& rows, int first);

// After the appointment at `slot` was deleted: the marks right under it
// are cleared, up to `extra` of them; the first row that is not a mark
// ends the walk.
void clearSpan(SlotTexts& rows, int slot, int extra);

}  // namespace qd::editing
