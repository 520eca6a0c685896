#include "editing/EditorOpening.h"

#include "dayview/DayPage.h"
#include "editing/frmEditAppt.h"
#include "editing/frmEditToDo.h"
#include "platform/Services.h"
#include "shared/ProgramVariables.h"

#include <QPointer>

namespace qd::editing {
namespace {

template <class Editor>
void openEditor(dayview::DayPage& day, int place, QWidget* owner)
{
    QPointer<Editor> editor = new Editor(day, place, owner);
    platform::showModal(*editor);
    // A closed editor is deleted only after this handler has returned, so
    // it can still be asked.
    if (vars().ChangingTime || (editor && editor->dayNeedsReload()))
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
