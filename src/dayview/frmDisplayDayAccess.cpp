// The day view for the keyboard and for screen readers: the slots and the
// to-do rows take the keyboard in turn and say what they show; the arrow
// keys, Enter and Space work them, beside the typed times and row numbers.
#include "dayview/frmDisplayDay.h"

#include "calendar/CalendarWrite.h"
#include "dayview/RowSpeech.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "shared/SpokenItem.h"
#include "store/Entries.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace qd::dayview {

void frmDisplayDay::buildKeyboardWalk()
{
    setFocusPolicy(Qt::NoFocus);
    slotCursor_.emplace(lblAppt);
    toDoCursor_.emplace(lblToDoText);
    for (ClickableLabel* slot : lblAppt)
        speakAsListItem(slot, false);
    for (ClickableLabel* row : lblToDoText)
        speakAsListItem(row, true);
    QList<QWidget*> order(lblAppt.begin(), lblAppt.end());
    order.append(QList<QWidget*>(lblToDoText.begin(), lblToDoText.end()));
    order.append({cmdPrevious, cmdMonth, cmdNext, cmdFile, cmdPrint, Command1, cmdHelp, cmdWeekAtaGlance});
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmDisplayDay::keepKeyboardOnTheRows()
{
    const QWidget* focus = QApplication::focusWidget();
    if (slotCursor_->indexOf(focus) < 0 && toDoCursor_->indexOf(focus) < 0)
        slotCursor_->currentItem()->setFocus(Qt::OtherFocusReason);
}

bool frmDisplayDay::walkRows(const QKeyEvent& event)
{
    QWidget* focus = QApplication::focusWidget();
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Enter presses a command button as Space does, as on every window's buttons.
    if (auto* button = qobject_cast<QToolButton*>(focus); button && isAncestorOf(button) && enter) {
        button->click();
        return true;
    }
    const int slot = slotCursor_->indexOf(focus);
    const int row = toDoCursor_->indexOf(focus);
    if ((slot < 0 && row < 0) || (event.modifiers() & ~Qt::KeypadModifier))
        return false;
    ItemCursor& cursor = slot >= 0 ? *slotCursor_ : *toDoCursor_;
    switch (event.key()) {
    case Qt::Key_Up: cursor.step(-1); return true;
    case Qt::Key_Down: cursor.step(1); return true;
    case Qt::Key_Home: cursor.step(-store::AppointmentSlots); return true;
    case Qt::Key_End: cursor.step(store::AppointmentSlots); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (slot >= 0)
            openSlot(slot);
        else
            openToDoRow(row);
        return true;
    case Qt::Key_Space:
        if (row >= 0)
            tickToDo(row);
        return row >= 0;
    default: return false;
    }
}

// As the editor's Completed box would, stored at once; an empty row has nothing to tick.
void frmDisplayDay::tickToDo(int row)
{
    const std::optional<store::ToDoItem> item = model_.toDoAt(row);
    if (!item)
        return;
    // Details the item no longer shows stay unshown.
    const store::ToDoFields ticked{item->Text, !item->Completed, item->Details ? item->Memo : QString()};
    calendar::writeEntry([&] { model_.changeToDo(row, ticked); },
                         QStringLiteral("The day is shown again as stored."));
}

void frmDisplayDay::speakSlot(int slot)
{
    setSpoken(lblAppt[slot], spokenSlot(model_.rows().slotRows, slot, model_.slotTime(slot), reminderFlagged_ && slot == vars().RemindedRow));
}

void frmDisplayDay::speakToDo(int row)
{
    const store::ToDoRow& shown = model_.toDoRow(row);
    setSpoken(lblToDoText[row], spokenToDo(shown, row), shown.completed);
}

}  // namespace qd::dayview
