// The to-do editor: creates, changes, completes, deletes, prints and copies
// one to-do item of the shown day, and moves it to the next day or to other
// days. It has no records of its own: it writes through the day's model,
// which draws the results in the day's rows, so the day view needs no
// reload after an edit. Opened by openToDoEditor (EditorOpening.h).
#pragma once

#include "editing/EntryEditor.h"
#include "editing/ToDoItemOutput.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShortcut;

namespace qd {
class ClickableLabel;
}
namespace qd::editing {

class frmEditToDo : public EntryEditor {
    Q_OBJECT
public:
    // Fills the editor for row 0..23 of the shown day: the item found there,
    // or a new one when the row is empty. Sets vars().SelectedRow and
    // vars().IsNewEntry. The caller shows it modally.
    frmEditToDo(dayview::DayPage& day, int row, QWidget* owner);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;          // the heading "To Do Item"
    QLabel* lblDate = nullptr;         // the shown day, "mm/dd/yy"
    QLabel* lblProjectNumber = nullptr;
    ClickableLabel* imgCompleted = nullptr;
    QLineEdit* txtToDoText = nullptr;
    QGroupBox* Frame1 = nullptr;       // "Details"
    QPlainTextEdit* txtMemo = nullptr;
    QPushButton* ComcmdPrintMemand1 = nullptr;
    QPushButton* cmdToClipboard = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdMove = nullptr;
    QPushButton* cmdNextDay = nullptr;
    QPushButton* cmdAbandon = nullptr;
    QShortcut* cmdDummyCompleted = nullptr;  // Alt+M toggles the completed state

private:
    void buildControls();
    void connectActions();
    void orderTabStops();
    void showEntry(int row);
    void setCompleted(bool completed);
    QString title() const;
    QString details() const;  // as stored: lines end with CR LF
    ToDoItemSheet sheet() const;

    void toggleCompleted();
    void Update();
    void deleteEntry() override;
    void moveToNextDay();
    bool copyToOtherDays() override;
    void printMe();
    void copyToClipboard();

    // Runs a write to `row` of `day`; false when the file refused it (the
    // user has been told, and the day is read again once the editor has closed).
    bool stored(const std::function<void()>& write, Date day, int row);

    bool completed_ = false;  // the completed box is ticked
};

}  // namespace qd::editing
