// The offer to go back to today's day view after another date has been on
// screen for a while. Left alone, it takes the offer.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace qd::reminders {

enum class ReturnAnswer { Return, Stay };

class frmReturnToToday final : public QWidget {
    Q_OBJECT
public:
    // Shows the offer modally, above every other window, and returns the
    // user's answer; 30 seconds after its chime it closes itself as Return.
    // Also sets vars().ReturnToTodayDeclined and, on Stay,
    // vars().ReturnToTodayAt (the computer's clock + 10 minutes).
    static ReturnAnswer ask();

    QLabel* Label1 = nullptr;
    QPushButton* cmdNoReturn = nullptr;
    QPushButton* Command1 = nullptr;
    QTimer* Timer2 = nullptr;  // the chime, once after 25 ms
    QTimer* Timer1 = nullptr;  // closes the window 30 s after the chime

private:
    frmReturnToToday();

    ReturnAnswer answer_ = ReturnAnswer::Return;
};

}  // namespace qd::reminders
