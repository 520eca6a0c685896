// The to-do editor: creates, changes, completes, deletes, prints and copies
// one to-do item of the shown day, and moves it to the next day or to other
// days. It has no recordset for the shown day of its own: it works on the
// day view's to-do recordset and writes its results straight back into the
// day view's rows, so the day view needs no reload after an edit.
#pragma once

#include "editing/ToDoItemOutput.h"

#include <QWidget>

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
namespace qd::dayview {
class frmDisplayDay;
}

namespace qd::editing {

class frmEditToDo : public QWidget {
    Q_OBJECT
public:
    // Highlights the row on the day view and fills the editor for row 0..23
    // of the shown day: the item found there, or a new one when the row is
    // empty. The caller shows it modally.
    frmEditToDo(dayview::frmDisplayDay& dayView, int row);

    // A write failed while the editor was open: the day view must be read
    // again from the file once the editor has closed.
    bool dayNeedsReload() const { return dayNeedsReload_; }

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
    void showItem(int row);
    void setCompleted(bool completed);
    QString title() const;
    QString details() const;  // as stored: lines end with CR LF
    ToDoItemSheet sheet() const;

    void toggleCompleted();
    void updateItem();
    void deleteItem();
    void moveToNextDay();
    bool copyToOtherDays();
    void moveToOtherDays();
    void printItem();
    void copyToClipboard();

    bool refusedAsNew();
    bool refusedWithoutTitle();
    void clearDayViewRow(int row);
    bool stored(const std::function<void()>& write, Date day, int row);

    dayview::frmDisplayDay& dayView_;
    bool completed_ = false;      // the completed box is ticked
    bool MovePending = false;     // between the copy step and the delete step of Move
    bool dayNeedsReload_ = false;
};

}  // namespace qd::editing
