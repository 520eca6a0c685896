/*
 * Shows one due appointment and turns the way the window was closed into a ReminderAnswer. Each
 * button records its outcome, in struckOut_ or through snooze(), before closing; a close that
 * records nothing counts as Dismissed. The outcome also goes to the shared program variables,
 * where the snooze reminder later finds its text.
 */
#include "reminders/frmReminder.h"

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

// FlashPhase is static and passed by reference, so the base window's flips outlive this window and
// the next reminder carries on from them.
frmReminder::frmReminder(const QString& text)
    : ReminderWindow(QStringLiteral("frmReminder"), QStringLiteral("Quillday reminder"), pxSize(3585, 2355), text,
                     FlashPhase)
{
    // Cleared at each opening, so a strikeout from an earlier reminder can't be taken for this
    // one's answer.
    vars().ReminderStruckOut = false;

    lblApptText->setWordWrap(true);
    place(lblApptText, 120, 60, 3345, 540);

    cmdOK = dialogButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"),
                         QStringLiteral("Click here to eliminate this message box but leave the task bar icon "
                                        "flashing"));
    cmdOK->setFont(designFont(QStringLiteral("Arial"), 12, true));
    place(cmdOK, 120, 660, 1035, 495);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);

    cmdStrikeThru = dialogButton(this, QStringLiteral("cmdStrikeThru"),
                                 QStringLiteral("OK (and &strikeout appointment name)"),
                                 QStringLiteral("Click here to eliminate this message box, strikeout the appointment "
                                                "name indicating it has been fulfilled, and stop the task bar icon "
                                                "flashing"));
    place(cmdStrikeThru, 1275, 660, 2190, 495);
    connect(cmdStrikeThru, &QPushButton::clicked, this, [this] {
        // Only flags are set here; striking the appointment out itself is left to whoever reads
        // the answer.
        vars().ReminderStruckOut = true;
        struckOut_ = true;
        close();
    });

    Label1 = new QLabel(QStringLiteral("Snooze minutes"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(Label1, 120, 1380, 735, 495);
    place(lstSnoozeMinutes, 900, 1275, 615, 960);
    place(cmdSnooze, 1635, 1275, 1830, 960);

    qd::setTabOrder({cmdOK, cmdStrikeThru, lstSnoozeMinutes, cmdSnooze});
    makeCancelButton(this, cmdOK);

    Timer1 = named<QTimer>(this, QStringLiteral("Timer1"));
    Timer2 = named<QTimer>(this, QStringLiteral("Timer2"));
    // Timer2 is the first chime and Timer1 the flash here, the reverse of frmSnoozeReminder;
    // swapping the arguments would swap their intervals and jobs.
    startAlerting(Timer2, Timer1);
}

ReminderAnswer frmReminder::remind(const QString& text)
{
    return platform::modalResult(
        new frmReminder(text),
        [](frmReminder& window) {
            if (window.struckOut_)
                return ReminderAnswer::StruckOut;
            return window.snoozed() ? ReminderAnswer::Snoozed : ReminderAnswer::Dismissed;
        },
        ReminderAnswer::Dismissed);
}

void frmReminder::snooze()
{
    // Stored before the base call, which closes the window. text() is the reminder as given, with
    // its own CR or CR LF, not the label's converted copy.
    vars().SnoozeText = text();
    ReminderWindow::snooze();
}

}  // namespace qd::reminders
