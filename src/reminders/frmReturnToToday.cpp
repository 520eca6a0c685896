/*
 * Asks whether to leave another date's display for today's, taking silence as consent. The answer
 * starts as Return and only cmdNoReturn changes it, so the other button and the timeout need do
 * nothing but close. Two single-shot timers run in turn: Timer2 chimes and then starts Timer1,
 * which closes the window.
 */
#include "reminders/frmReturnToToday.h"

#include "platform/ModalResult.h"
#include "platform/Services.h"
#include "reminders/RaiseAndChime.h"
#include "reminders/ReminderRule.h"
#include "shared/CancelKey.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace qd::reminders {
namespace {

constexpr int ChimeMs = 25;
constexpr int SelfCloseMs = 30000;

}  // namespace

frmReturnToToday::frmReturnToToday() : QWidget(nullptr, AlertWindowFlags)
{
    setObjectName(QStringLiteral("frmReturnToToday"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Return to TODAY?"));
    setWindowIcon(pictures::computerIcon());
    setFixedSize(pxSize(2940, 2640));
    // Reset at each opening, so a refusal of an earlier offer doesn't linger when this one is
    // accepted or times out.
    vars().ReturnToTodayDeclined = false;

    Label1 = new QLabel(QStringLiteral("Quillday\nClick here within 30 seconds if you do not wish to return to "
                                       "TODAY's day display"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    place(Label1, 120, 120, 2700, 1095);

    cmdNoReturn = dialogButton(this, QStringLiteral("cmdNoReturn"), QStringLiteral("&DO NOT RETURN"));
    place(cmdNoReturn, 240, 1335, 2460, 495);
    connect(cmdNoReturn, &QPushButton::clicked, this, [this] {
        auto& v = vars();
        // Refusing at 14:00 by the computer's clock puts the next offer at 14:10. ReturnToTodayAt
        // is written only here, so accepting leaves it as it was.
        v.ReturnToTodayAt = ReminderRule::nextOfferAt(platform::clock().now());
        v.ReturnToTodayDeclined = true;
        answer_ = ReturnAnswer::Stay;
        close();
    });

    Command1 = dialogButton(this, QStringLiteral("Command1"), QStringLiteral("&Return to today"));
    place(Command1, 240, 1950, 2460, 495);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    // The cancel button is the refusal, not the default answer, so cancelling keeps the user on
    // the date shown.
    makeCancelButton(this, cmdNoReturn);

    Timer1 = named<QTimer>(this, QStringLiteral("Timer1"));
    Timer1->setInterval(SelfCloseMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);

    // The 30 seconds count from the chime, when the user has been told.
    Timer2 = named<QTimer>(this, QStringLiteral("Timer2"));
    Timer2->setInterval(ChimeMs);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, [this] {
        raiseAndChime(*this);
        // Timer1 is set up above but first started here, so it can't close the window before the
        // chime has been given.
        Timer1->start();
    });
    Timer2->start();

    centreOnScreen(this);
}

ReturnAnswer frmReturnToToday::ask()
{
    // The last argument repeats the initial value of answer_, so the fallback too is Return.
    return platform::modalResult(
        new frmReturnToToday, [](frmReturnToToday& window) { return window.answer_; }, ReturnAnswer::Return);
}

}  // namespace qd::reminders
