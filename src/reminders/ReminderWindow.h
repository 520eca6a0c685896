// What the two appointment reminder windows share: the reminder text, the
// snooze list and its button, the first chime, and the window icon that
// flashes while the window comes back to the front with a chime every
// minute.
#pragma once

#include "shared/ProgramVariables.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace qd::reminders {

class SnoozeMinutesList;

class ReminderWindow : public QWidget {
    Q_OBJECT
public:
    QLabel* lblApptText = nullptr;
    SnoozeMinutesList* lstSnoozeMinutes = nullptr;
    QPushButton* cmdSnooze = nullptr;

protected:
    // `text` is the reminder as given: its time line and the appointment's
    // title, joined by a CR LF or a bare CR. `flashPhase` is the window
    // class's own FlashPhase, kept from one opening to the next.
    ReminderWindow(const QString& name, const QString& caption, QSize size, const QString& text, bool& flashPhase);

    // Starts this opening's timers: `firstChimeTimer` once after 25 ms,
    // `flashTimer` every 500 ms.
    void startAlerting(QTimer* firstChimeTimer, QTimer* flashTimer);

    // Snoozes for the listed minutes by the computer's clock (no hour
    // adjustment) and closes the window.
    virtual void snooze();

    const QString& text() const { return text_; }
    bool snoozed() const { return snoozed_; }

private:
    void flash();

    QString text_;
    bool& flashPhase_;  // true: the next flash tick shows the computer icon
    Byte ChimeTicks = 0;  // flash ticks since the last chime, 0..119
    bool snoozed_ = false;
};

}  // namespace qd::reminders
