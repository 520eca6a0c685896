// The snoozed reminder come due again: snooze once more or cancel the
// alarm.
#pragma once

#include "reminders/ReminderWindow.h"

namespace qd::reminders {

enum class SnoozeAnswer { Cancelled, Snoozed };

class frmSnoozeReminder final : public ReminderWindow {
    Q_OBJECT
public:
    // Shows vars().SnoozeText modally, above every other window, and returns
    // the user's answer. On Snoozed it has set vars().SnoozeUntil and
    // SnoozeMinutes (SnoozeText stays); starting the day view's snooze check
    // again is left to the caller.
    static SnoozeAnswer remind();

    // Which icon the next flash tick shows (true: the computer), carried
    // from one snooze reminder to the next.
    static inline bool FlashPhase = false;

    QPushButton* cmdCancel = nullptr;
    QLabel* Label2 = nullptr;
    QTimer* Timer1 = nullptr;  // first chime, once after 25 ms
    QTimer* Timer2 = nullptr;  // flash tick, every 500 ms

private:
    frmSnoozeReminder();
};

}  // namespace qd::reminders
