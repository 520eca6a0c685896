/*
 * Repeats the reminder text kept in the shared program variables and offers another snooze. All
 * alerting and snoozing is the base window's; this class adds the cancel button, the layout and
 * the answer. The text must have been stored by an earlier snooze before remind() is called.
 */
#include "reminders/frmSnoozeReminder.h"

#include "platform/ModalResult.h"
#include "reminders/SnoozeMinutesList.h"
#include "shared/CancelKey.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace qd::reminders {

// The base keeps its own copy of SnoozeText. snooze() isn't overridden, so SnoozeText stays as it
// is for the next round.
frmSnoozeReminder::frmSnoozeReminder()
    : ReminderWindow(QStringLiteral("frmSnoozeReminder"), QStringLiteral("Quillday Snooze Reminder"),
                     pxSize(4125, 2520), vars().SnoozeText, FlashPhase)
{
    place(lblApptText, 120, 120, 3885, 495);

    cmdCancel = dialogButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel snooze alarm"));
    place(cmdCancel, 1020, 735, 2085, 495);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    Label2 = new QLabel(QStringLiteral("Snooze minutes"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(Label2, 120, 1470, 735, 495);
    place(lstSnoozeMinutes, 900, 1365, 615, 1035);
    place(cmdSnooze, 1635, 1365, 2370, 1035);

    qd::setTabOrder({cmdCancel, lstSnoozeMinutes, cmdSnooze});
    makeCancelButton(this, cmdCancel);

    Timer1 = named<QTimer>(this, QStringLiteral("Timer1"));
    Timer2 = named<QTimer>(this, QStringLiteral("Timer2"));
    // Timer1 chimes and Timer2 flashes here, the opposite of frmReminder.
    startAlerting(Timer1, Timer2);
}

SnoozeAnswer frmSnoozeReminder::remind()
{
    // Only a snooze sets snoozed(), so any other way of closing reads as Cancelled.
    return platform::modalResult(
        new frmSnoozeReminder,
        [](frmSnoozeReminder& window) { return window.snoozed() ? SnoozeAnswer::Snoozed : SnoozeAnswer::Cancelled; },
        SnoozeAnswer::Cancelled);
}

}  // namespace qd::reminders
