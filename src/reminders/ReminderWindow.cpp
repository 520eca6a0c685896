/*
 * Builds the parts both reminder windows share and runs their alert. A derived constructor places
 * the widgets, creates two timers and hands them to startAlerting last; from then on one timer
 * chimes once and the other drives flash until the window closes. Snoozing leaves its result in
 * the shared program variables and in snoozed_, which the derived windows turn into their answer.
 */
#include "reminders/ReminderWindow.h"

#include "platform/Services.h"
#include "reminders/RaiseAndChime.h"
#include "reminders/SnoozeMinutesList.h"
#include "shared/Pictures.h"
#include "shared/WidgetLook.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace qd::reminders {
namespace {

constexpr int FirstChimeMs = 25;
constexpr int FlashMs = 500;
constexpr int TicksPerChime = 120;  // one minute of flash ticks

const QIcon& hourglassWindowIcon()
{
    // Built on the first call and then reused, so the flash ticks don't make a new icon each time.
    static const QIcon icon(pictures::hourglassIcon());
    return icon;
}

// A bare CR breaks no line in a Qt label, so the label shows either line
// break as a new line; the text handed on keeps its own characters.
QString withLineBreaks(QString text)
{
    // The pair must go first: replacing bare CRs first would turn each CR LF into two line breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

}  // namespace

ReminderWindow::ReminderWindow(const QString& name, const QString& caption, QSize size, const QString& text,
                               bool& flashPhase)
    : QWidget(nullptr, AlertWindowFlags), text_(text), flashPhase_(flashPhase)
{
    setObjectName(name);
    // Qt deletes the window once it has closed, so it must be created with new and not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setWindowIcon(pictures::computerIcon());
    setFixedSize(size);

    lblApptText = named<QLabel>(this, QStringLiteral("lblApptText"));
    lblApptText->setTextFormat(Qt::PlainText);
    lblApptText->setAlignment(Qt::AlignCenter);
    lblApptText->setText(withLineBreaks(text));

    lstSnoozeMinutes = new SnoozeMinutesList(this);
    lstSnoozeMinutes->setObjectName(QStringLiteral("lstSnoozeMinutes"));
    lstSnoozeMinutes->setToolTip(QStringLiteral("Set the number of snooze minutes here"));
    connect(lstSnoozeMinutes, &QListWidget::itemDoubleClicked, this, [this] { snooze(); });

    cmdSnooze = dialogButton(this, QStringLiteral("cmdSnooze"), QStringLiteral("&Remind again in this many minutes"),
                             QStringLiteral("Click here to be reminded of this appointment again in the above "
                                            "selected number of minutes"));
    // The call is virtual and made at click time, so a derived override runs although the
    // connection is made in the base constructor.
    connect(cmdSnooze, &QPushButton::clicked, this, [this] { snooze(); });

    centreOnScreen(this);
}

void ReminderWindow::startAlerting(QTimer* firstChimeTimer, QTimer* flashTimer)
{
    firstChimeTimer->setInterval(FirstChimeMs);
    firstChimeTimer->setSingleShot(true);
    connect(firstChimeTimer, &QTimer::timeout, this, [this] { raiseAndChime(*this); });
    flashTimer->setInterval(FlashMs);
    connect(flashTimer, &QTimer::timeout, this, [this] { flash(); });
    firstChimeTimer->start();
    flashTimer->start();
}

void ReminderWindow::snooze()
{
    const int minutes = lstSnoozeMinutes->minutes();
    auto& v = vars();
    v.SnoozeUntil = platform::clock().now().addMinutes(minutes);
    // The list yields 1 to 60, so the narrowing to Byte loses nothing; the next snooze list
    // preselects this value.
    v.SnoozeMinutes = Byte(minutes);
    // Set before close(), so that the answer read from the closed window already sees it.
    snoozed_ = true;
    close();
}

// The alternating icon flashes the window's taskbar button.
void ReminderWindow::flash()
{
    setWindowIcon(flashPhase_ ? pictures::computerIcon() : hourglassWindowIcon());
    flashPhase_ = !flashPhase_;
    // 120 ticks of 500 ms make 60 seconds. Resetting at 120 keeps the Byte counter within 0..119
    // between ticks.
    if (++ChimeTicks == TicksPerChime) {
        ChimeTicks = 0;
        raiseAndChime(*this);
    }
}

}  // namespace qd::reminders
