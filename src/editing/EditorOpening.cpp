/*
 * Runs either editor modally through one template and then decides whether the day must be
 * reloaded.
 */
#include "editing/EditorOpening.h"

#include "dayview/DayPage.h"
#include "editing/frmEditAppt.h"
#include "editing/frmEditToDo.h"
#include "platform/ModalResult.h"
#include "shared/ProgramVariables.h"

namespace qd::editing {
namespace {

template <class Editor>
void openEditor(dayview::DayPage& day, int place, QWidget* owner)
{
    // The flag is fetched by a callback on the editor because the window deletes itself on
    // closing.
    const bool needsReload = platform::modalResult(
        new Editor(day, place, owner), [](Editor& editor) { return editor.dayNeedsReload(); }, false);
    // Checked after the editor has closed, so changes made while it was open count.
    if (vars().ChangingTime || needsReload)
        day.reloadDay();
}

}  // namespace

void openAppointmentEditor(dayview::DayPage& day, int slot, QWidget* owner)
{
    openEditor<frmEditAppt>(day, slot, owner);
}

void openToDoEditor(dayview::DayPage& day, int row, QWidget* owner)
{
    openEditor<frmEditToDo>(day, row, owner);
}

}  // namespace qd::editing
