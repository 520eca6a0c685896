// The day view's keys and pointer: typed times and row numbers, Esc, the
// row highlight that follows the mouse and the pointers over the rows.
#include "dayview/frmDisplayDay.h"

#include "dayview/DayViewColours.h"
#include "dayview/TypedEntry.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Pictures.h"
#include "shared/TypedKeys.h"
#include "shared/WidgetLook.h"

#include <QKeyEvent>
#include <QToolButton>

namespace qd::dayview {
namespace {

// Two picture pointers both report Qt::BitmapCursor as their shape, so the pixmaps' cache keys are
// compared as well. The test spares a setCursor call on each mouse move within the same row.
void setPointer(QWidget* row, const QCursor& pointer)
{
    if (row->cursor().shape() != pointer.shape() || row->cursor().pixmap().cacheKey() != pointer.pixmap().cacheKey())
        row->setCursor(pointer);
}

QColor buttonFace()
{
    return qd::colours::system(qd::colours::System::ButtonFace);
}

}  // namespace

void frmDisplayDay::keyPressEvent(QKeyEvent* event)
{
    // Shift+Esc still asks to quit; with Alt or Ctrl held, Esc goes on to the steps below.
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        emit quitRequested();
        return;
    }
    // Asked before the typed keys, so Enter, Space and the arrows act on the row that has the
    // keyboard. walkRows returns false for plain digits and letters, so they still get through.
    if (walkRows(*event))
        return;
    TypedKeys& keys = TypedKeys::instance();
    const QChar typed = TypedKeys::typedCharacter(*event);
    if (typed >= u'0' && typed <= u'9') {
        keys.addDigit(typed);
        return;
    }
    const char16_t letter = typed.toLower().unicode();
    // Other keys go to the base class, which ignores them so that the parent widget gets its turn;
    // digits gathered so far are not taken.
    if (letter != u'a' && letter != u'p' && letter != u't') {
        QWidget::keyPressEvent(event);
        return;
    }
    const int number = typedNumber(keys.take());
    if (letter == u't') {
        if (const std::optional<int> row = toDoRowNumber(number))
            openToDoRow(*row);
        return;
    }
    if (const std::optional<int> slot = letter == u'a' ? morningSlot(number) : afternoonSlot(number))
        openSlot(*slot);
}

void frmDisplayDay::mouseMoveEvent(QMouseEvent* event)
{
    ClearRowHighlights();
    QWidget::mouseMoveEvent(event);
}

// Needs the grid and the buttons built first, as it connects through their pointers.
void frmDisplayDay::connectRowPointing()
{
    for (int i = 0; i < store::AppointmentSlots; ++i) {
        connect(lblAppt[i], &ClickableLabel::mouseMoved, this, [this, i] {
            setPointer(lblAppt[i], model_.slotRow(i).isFree() ? pictures::freePointer() : pictures::entryPointer());
            highlightSlot(i, true);
        });
        connect(imgDetails[i], &ClickableLabel::mouseMoved, this, [this, i] { highlightSlot(i, true); });
        // Pointing at a time passes false, so a highlighted to-do row keeps its colour.
        connect(lblApptTime[i], &ClickableLabel::mouseMoved, this, [this, i] { highlightSlot(i, false); });
        // lblAppt is absent because styleRow has already switched its tracking on; without
        // tracking, Qt reports moves only while a mouse button is held.
        for (ClickableLabel* row : {lblApptTime[i], imgDetails[i]})
            row->setMouseTracking(true);
    }
    for (int r = 0; r < store::ToDoRows; ++r) {
        connect(lblToDoText[r], &ClickableLabel::mouseMoved, this, [this, r] {
            setPointer(lblToDoText[r], model_.toDoRow(r).isFree() ? pictures::freePointer() : pictures::entryPointer());
            highlightToDoRow(r);
        });
        for (ClickableLabel* part : {lblProjectNumber[r], imgCompleted[r], imgToDoDetails[r]}) {
            part->setMouseTracking(true);
            connect(part, &ClickableLabel::mouseMoved, this, [this, r] { highlightToDoRow(r); });
        }
    }
    // Moving onto a command button leaves the rows, as moving onto the background does.
    for (QToolButton* button : {cmdPrevious, cmdMonth, cmdNext, cmdFile, cmdPrint, Command1, cmdHelp, cmdWeekAtaGlance})
        button->installEventFilter(this);
}

// Recolours all the slots instead of remembering the last one, so no second slot stays
// highlighted. The time labels are left out, as their background marks the started slots.
void frmDisplayDay::highlightSlot(int slot, bool clearToDoRows)
{
    for (int i = 0; i < store::AppointmentSlots; ++i)
        setBackColour(lblAppt[i], i == slot ? RowHighlight : buttonFace());
    if (!clearToDoRows)
        return;
    for (int r = 0; r < store::ToDoRows; ++r) {
        setBackColour(lblProjectNumber[r], buttonFace());
        setBackColour(lblToDoText[r], buttonFace());
    }
}

void frmDisplayDay::highlightToDoRow(int row)
{
    for (QLabel* slot : lblAppt)
        setBackColour(slot, buttonFace());
    for (int r = 0; r < store::ToDoRows; ++r) {
        const QColor back = r == row ? RowHighlight : buttonFace();
        setBackColour(lblProjectNumber[r], back);
        setBackColour(lblToDoText[r], back);
    }
}

}  // namespace qd::dayview
