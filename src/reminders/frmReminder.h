// The reminder of an appointment whose time has come: dismiss it, snooze
// it, or strike the appointment out as done.
#pragma once

#include "reminders/ReminderWindow.h"

namespace qd::reminders {

enum class ReminderAnswer { Dismissed, Snoozed, StruckOut };

class frmReminder final : public ReminderWindow {
    Q_OBJECT
public:
    // Shows `text` (the time line and the appointment's title, joined by a
    // CR or CR LF) modally, above every other window, and returns the user's
    // answer. Also sets vars().ReminderStruckOut; on Snoozed, SnoozeText
    // (exactly `text`), SnoozeUntil and SnoozeMinutes. Starting the day
    // view's snooze check is left to the caller when the answer is Snoozed.
    static ReminderAnswer remind(const QString& text);

    // Which icon the next flash tick shows (true: the computer), carried
    // from one reminder to the next.
    static inline bool FlashPhase = false;

    QPushButton* cmdOK = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdStrikeThru = nullptr;
    QTimer* Timer1 = nullptr;  // flash tick, every 500 ms
    QTimer* Timer2 = nullptr;  // first chime, once after 25 ms

private:
    explicit frmReminder(const QString& text);
    void snooze() override;

    bool struckOut_ = false;
};

}  // namespace qd::reminders
