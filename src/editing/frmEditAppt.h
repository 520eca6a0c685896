// The appointment editor: creates, changes, strikes out, lengthens, moves
// in time, deletes, prints and copies the appointment of one slot of the
// day view's date. It has no records of its own: it works on the day view's
// appointment recordset and writes its results straight into the day
// view's rows, so the day view needs no reload after an edit. It is opened
// by openAppointmentEditor (EditorOpening.h).
#pragma once

#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qd::dayview {
class frmDisplayDay;
}

namespace qd::editing {

class frmEditAppt : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 6600;  // twips
    static constexpr int Height = 5655;

    // Loads the editor on `slot` of the day view: a new appointment when the
    // slot's row is free (empty or the continuation mark), else the one
    // stored there. Sets vars().SelectedRow and vars().IsNewEntry.
    frmEditAppt(dayview::frmDisplayDay& dayView, int slot);

    // The calendar file turned out to hold an entry the day view does not
    // show; the day view must be loaded again once this window has closed.
    bool dayIsOutOfDate() const { return dayIsOutOfDate_; }

    QLabel* Label1 = nullptr;        // heading "Appointment"
    QLabel* lblDate = nullptr;
    QLabel* Label2 = nullptr;        // "Time"
    QLabel* lblApptTime = nullptr;
    QLabel* Label3 = nullptr;        // "through"
    QListWidget* lstEndTime = nullptr;  // row k: the end of a span of k further slots
    QLineEdit* txtApptText = nullptr;
    QPushButton* cmdStrikeout = nullptr;
    QPushButton* cmdremovestrikeout = nullptr;
    QGroupBox* Frame1 = nullptr;     // "Details"
    QPlainTextEdit* txtMemo = nullptr;
    QPushButton* cmdPrintMe = nullptr;
    QPushButton* cmdToClipboard = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdMove = nullptr;
    QPushButton* cmdChangeTime = nullptr;
    QPushButton* cmdAbandon = nullptr;

private:
    void buildControls();
    void buildButtons();
    void loadSlot(int slot);

    void Update();
    void strikeOut();
    void removeStrikeout();
    void changeTime();
    void deleteAppointment();
    bool copyToOtherDays();
    void moveToOtherDays();
    void printMe();
    void copyToClipboard();

    bool titleStruck() const;
    void setTitleStruck(bool struck);
    QString detailsText() const;  // as stored: lines end with CR LF
    QString endTimeText() const;
    void showInDayView(int slot);
    // Runs a write for `slot`; false when the file refused it (the user has
    // been told).
    bool written(const std::function<void()>& write, int slot);
    // Makes the appointment of the selected slot the day view's current
    // record again; the day view's reminders may have moved it meanwhile.
    void selectRecord();

    dayview::frmDisplayDay& dayView_;
    bool MovePending = false;  // between the copy and the delete step of Move
    bool dayIsOutOfDate_ = false;
};

}  // namespace qd::editing
