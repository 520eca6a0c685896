// The appointment editor: creates, changes, strikes out, lengthens, moves
// in time, deletes, prints and copies the appointment of one slot of the
// shown day. It has no records of its own: it writes through the day's
// model, which draws the results in the day's rows, so the day view needs
// no reload after an edit. Opened by openAppointmentEditor (EditorOpening.h).
#pragma once

#include "editing/AppointmentOutput.h"
#include "editing/EntryEditor.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qd::editing {

class frmEditAppt : public EntryEditor {
    Q_OBJECT
public:
    static constexpr int Width = 6600;  // twips
    static constexpr int Height = 5655;

    // Loads the editor on `slot` of the day: a new appointment when the
    // slot's row is free (empty or the continuation mark), else the one
    // stored there. Sets vars().SelectedRow and vars().IsNewEntry.
    frmEditAppt(dayview::DayPage& day, int slot, QWidget* owner);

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
    void orderTabStops();
    void showEntry(int slot);

    void Update();
    void strikeOut();
    void removeStrikeout();
    void changeTime();
    void deleteEntry() override;
    bool copyToOtherDays() override;
    void printMe();
    void copyToClipboard();

    bool titleStruck() const;
    void setTitleStruck(bool struck);
    QString details() const;  // as stored: lines end with CR LF
    QString endTimeText() const;
    AppointmentSheet sheet() const;
    // Runs a write to `slot`; false when the file refused it (the user has
    // been told, and the day is read again once the editor has closed).
    bool stored(const std::function<void()>& write, int slot);
};

}  // namespace qd::editing
