// The file window's controls and its settings: the reminder switch and the
// two scroll bars.
#include "maintenance/frmFile.h"

#include "dayview/SettingsSaving.h"
#include "maintenance/LastSyncText.h"
#include "maintenance/frmSyncSetup.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "store/SettingsHolder.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace qd::maintenance {
namespace {

// A keyboard step or a click on a scroll bar is saved this long after the
// last one, so a held arrow key writes once.
constexpr int SettleMs = 500;

const QString ReminderLeadTip = QStringLiteral(
    "Use this scroll bar to set how many minutes early you want to be reminded of an appointment");
const QString TimeAdjustTip = QStringLiteral("Use time adjustment to adjust Quillday's time from system time");

// A bar starts at 0, which lies inside both ranges used here, and keeps it until
// showStoredSettings runs. Qt clamps later values to the range, so the handlers can rely on it.
QScrollBar* scrollBar(QWidget* parent, const QString& name, int minimum, int maximum, int largeStep)
{
    auto* bar = named<QScrollBar>(parent, name);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(largeStep);
    // QScrollBar takes no keyboard focus by default; without this the bars would drop out of the
    // tab order and the arrow keys could not move them.
    bar->setFocusPolicy(Qt::StrongFocus);
    // Left moves the thumb left, as on every other horizontal bar.
    bar->setInvertedControls(false);
    return bar;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QString& toolTip)
{
    auto* text = named<QLabel>(parent, name);
    text->setText(caption);
    text->setToolTip(toolTip);
    return text;
}

}  // namespace

// The controls are built first, then the timers, then the connections. Both timers need the event
// loop, so neither fires before the constructor has finished. Until Timer1 fires the bars stand at
// 0 and the figures beside them are blank.
frmFile::frmFile(store::SettingsHolder& settings, store::OpenCalendar calendar, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      settings_(settings), calendar_(std::move(calendar))
{
    setObjectName(QStringLiteral("frmFile"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("File Operations"));
    setFixedSize(pxSize(8310, 4965));
    buildControls();
    lblDBname->setText(vars().DatabasePath);

    Timer1 = named<QTimer>(this, QStringLiteral("Timer1"));
    Timer1->setInterval(25);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmFile::showStoredSettings);
    Timer1->start();

    settleTimer_ = new QTimer(this);
    settleTimer_->setInterval(SettleMs);
    settleTimer_->setSingleShot(true);
    connect(settleTimer_, &QTimer::timeout, this, &frmFile::saveScrollSettings);

    // Connected before Timer1 fires, so the values that showStoredSettings sets also pass through
    // the two handlers, reach vars() and start the settle timer. The save that follows finds
    // nothing changed and writes nothing.
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmFile::timeAdjustMoved);
    connect(HScroll2, &QScrollBar::valueChanged, this, &frmFile::reminderLeadMoved);
    // A release saves at once. settleLater does not start the timer while a thumb is held down, so
    // without these two connections a drag would not be saved.
    connect(HScroll1, &QScrollBar::sliderReleased, this, &frmFile::saveScrollSettings);
    connect(HScroll2, &QScrollBar::sliderReleased, this, &frmFile::saveScrollSettings);
    connect(cmdToggleReminder, &QPushButton::clicked, this, &frmFile::toggleReminder);
    connect(cmdBackUp, &QPushButton::clicked, this, &frmFile::backUp);
    connect(cmdChangeDB, &QPushButton::clicked, this, &frmFile::changeDatabase);
    connect(cmdNewDB, &QPushButton::clicked, this, &frmFile::newDatabase);
    connect(cmdChangeName, &QPushButton::clicked, this, &frmFile::changeUserName);
    connect(cmdArchive, &QPushButton::clicked, this, &frmFile::archive);
    // Closing comes first so that the listener finds this window gone from the screen. The emit is
    // still sound: WA_DeleteOnClose deletes through deleteLater, so the object outlives this
    // lambda.
    connect(cmdSpecialDays, &QPushButton::clicked, this, [this] {
        close();
        emit specialDaysRequested();
    });
    connect(cmdNeverMind, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdExit, &QPushButton::clicked, this, &frmFile::quit);
    connect(cmdSync, &QPushButton::clicked, this, &frmFile::openSyncSetup);

    makeCancelButton(this, cmdNeverMind);
    centreOnScreen(this);
}

// Fixed layout in two columns, at 120 and 4275, each 3900 wide. The right one ends at 4275 + 3900
// = 8175, level with Frame1 (120 + 8055). Button rows start 600 apart (795, 1395, 1995...), which
// leaves 105 between buttons 495 high. A new row has to fit the window's fixed height of 4965; the
// last one already ends at 4470 + 375 = 4845.
void frmFile::buildControls()
{
    Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Current Quillday database"));
    place(Frame1, 120, 60, 8055, 615);
    lblDBname = named<QLabel>(Frame1, QStringLiteral("lblDBname"));
    lblDBname->setTextInteractionFlags(Qt::TextSelectableByMouse);
    place(lblDBname, 120, 270, 7815, 255);

    cmdBackUp = dialogButton(this, QStringLiteral("cmdBackUp"), QStringLiteral("&Back up database"),
                             QStringLiteral("Click here to back up your Quillday database file"));
    place(cmdBackUp, 120, 795, 3900, 495);
    cmdChangeName = dialogButton(this, QStringLiteral("cmdChangeName"), QStringLiteral("Change &User Name"),
                                 QStringLiteral("Click here to change Quillday's User name"));
    place(cmdChangeName, 4275, 795, 3900, 495);
    cmdChangeDB = dialogButton(this, QStringLiteral("cmdChangeDB"), QStringLiteral("Change Quillday &Database"),
                               QStringLiteral("Click here to switch to a different Quillday database"));
    place(cmdChangeDB, 120, 1395, 3900, 495);
    // Built without a caption: showReminderSwitch supplies it, as the text depends on the stored
    // switch.
    cmdToggleReminder = dialogButton(this, QStringLiteral("cmdToggleReminder"), QString());
    place(cmdToggleReminder, 4275, 1395, 3900, 495);
    cmdNewDB = dialogButton(this, QStringLiteral("cmdNewDB"), QStringLiteral("Create &New, blank Quillday database"));
    place(cmdNewDB, 120, 1995, 3900, 495);
    cmdArchive = dialogButton(this, QStringLiteral("cmdArchive"),
                              QStringLiteral("&Archive and then delete old Quillday data"));
    place(cmdArchive, 120, 2595, 3900, 495);
    cmdSpecialDays = dialogButton(this, QStringLiteral("cmdSpecialDays"), QStringLiteral("View / Edit &Special Days"));
    place(cmdSpecialDays, 120, 3195, 3900, 495);

    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("Appointment Reminder  How many minutes early?"),
                   ReminderLeadTip);
    place(Label3, 4275, 1995, 3900, 255);
    lblReminderAdjust = label(this, QStringLiteral("lblReminderAdjust"), QString(), ReminderLeadTip);
    lblReminderAdjust->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblReminderAdjust, 7575, 2280, 600, 255);
    // The range is negative so that further left means earlier. The settings hold the same minutes
    // as a positive number, so each crossing between bar and settings changes the sign.
    HScroll2 = scrollBar(this, QStringLiteral("HScroll2"), -60, 0, 5);
    HScroll2->setToolTip(ReminderLeadTip);
    HScroll2->setAccessibleName(Label3->text());
    place(HScroll2, 4275, 2280, 3255, 255);

    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("Time adjustment (hours)"), TimeAdjustTip);
    place(Label1, 4275, 2655, 3900, 255);
    lblTimeAdjust = label(this, QStringLiteral("lblTimeAdjust"), QString(), TimeAdjustTip);
    lblTimeAdjust->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblTimeAdjust, 7575, 2940, 600, 255);
    HScroll1 = scrollBar(this, QStringLiteral("HScroll1"), -12, 12, 2);
    place(HScroll1, 4275, 2940, 3255, 255);
    HScroll1->setAccessibleName(Label1->text());
    Label2 = label(this, QStringLiteral("Label2"),
                   QStringLiteral("Set Quillday's clock earlier or later than computer system clock"), TimeAdjustTip);
    Label2->setWordWrap(true);
    place(Label2, 4275, 3225, 3900, 465);

    cmdNeverMind = dialogButton(this, QStringLiteral("cmdNeverMind"), QStringLiteral("&Close File Operations window"),
                                QStringLiteral("Click here to close the File Operations window"));
    place(cmdNeverMind, 120, 3915, 3900, 495);
    cmdExit = dialogButton(this, QStringLiteral("cmdExit"), QStringLiteral("&Quit Quillday"),
                           QStringLiteral("Click here to close the Quillday program"));
    place(cmdExit, 4275, 3915, 3900, 495);
    // Below the buttons, the one strip the window has left.
    cmdSync = dialogButton(this, QStringLiteral("cmdSync"), QStringLiteral("S&ync\u2026"),
                           QStringLiteral("Click here to keep this calendar in step with a calendar server"));
    place(cmdSync, 120, 4470, 3900, 375);
    lblSyncResult = named<QLabel>(this, QStringLiteral("lblSyncResult"));
    lblSyncResult->setAccessibleName(QStringLiteral("Last sync"));
    place(lblSyncResult, 4275, 4470, 3900, 375);

    // Goes row by row across both columns, not in the order of creation. The qd:: is needed:
    // inside a member function the bare name would find QWidget::setTabOrder first.
    qd::setTabOrder({cmdBackUp, cmdChangeName, cmdChangeDB, cmdToggleReminder, cmdNewDB, HScroll2, cmdArchive, HScroll1,
                 cmdSpecialDays, cmdNeverMind, cmdExit, cmdSync});
    cmdBackUp->setFocus();
}

// Puts the stored settings on the controls, both at start-up and after a failed save, when it
// takes the bars back to what settings_ holds.
void frmFile::showStoredSettings()
{
    showReminderSwitch();
    showLastSync();
    const store::Settings& stored = settings_.current();
    HScroll1->setValue(stored.TimeAdjust);
    // Set by hand because setValue signals only a change: a stored 0 equals the bar's starting
    // value, and the figure would stay blank. Reading the bar rather than the setting shows the
    // value after clamping.
    lblTimeAdjust->setText(QString::number(HScroll1->value()));
    // A stored lead of 15 minutes puts the thumb at -15; saveScrollSettings turns the sign back.
    HScroll2->setValue(-stored.ReminderAdjust);
    lblReminderAdjust->setText(QString::number(HScroll2->value()));
}

// The label is hidden both when no calendar is open and when lastSyncText has nothing to tell. The
// calendar is asked for anew at each call, so no database pointer is kept between calls.
void frmFile::showLastSync()
{
    store::Database* db = calendar_.get();
    const std::optional<QString> text = db ? lastSyncText(*db) : std::nullopt;
    lblSyncResult->setVisible(text.has_value());
    if (!text)
        return;
    // The label has a fixed width, so a long result is cut with an ellipsis and the tooltip
    // carries the whole text.
    lblSyncResult->setText(lblSyncResult->fontMetrics().elidedText(*text, Qt::ElideRight, lblSyncResult->width()));
    lblSyncResult->setToolTip(*text);
}

void frmFile::openSyncSetup()
{
    // The set-up window deletes itself on closing, so nothing here frees it. syncControl_ may be
    // null; that window tests for it.
    platform::showModal(*new frmSyncSetup(calendar_, syncControl_, this));
    showLastSync();
}

// The caption names what a click will do, not the present state: with reminders on it offers OFF.
void frmFile::showReminderSwitch()
{
    if (settings_.current().remindersOn()) {
        cmdToggleReminder->setText(QStringLiteral("&Toggle Reminder OFF"));
        cmdToggleReminder->setToolTip(QStringLiteral("Click here to turn the Appointment Reminder function OFF"));
    } else {
        cmdToggleReminder->setText(QStringLiteral("&Toggle Reminder ON"));
        cmdToggleReminder->setToolTip(QStringLiteral("Click here to turn the Appointment Reminder function ON"));
    }
}

// The clock follows at once; the file when the bar comes to rest.
void frmFile::timeAdjustMoved(int hours)
{
    lblTimeAdjust->setText(QString::number(hours));
    vars().TimeAdjustHours = Integer(hours);
    settleLater();
}

// The bar runs from an hour early (left) to on time (right).
void frmFile::reminderLeadMoved(int value)
{
    lblReminderAdjust->setText(QString::number(value));
    // Negated before the cast, as a Byte holds no negative number: the bar's -60 to 0 becomes 60
    // to 0 minutes.
    vars().ReminderLeadMinutes = Byte(-value);
    settleLater();
}

// Starting a running QTimer begins its interval again, so the 500 ms count from the last step: ten
// quick arrow presses lead to one save.
void frmFile::settleLater()
{
    // A dragged thumb is saved when it is let go.
    if (!HScroll1->isSliderDown() && !HScroll2->isSliderDown())
        settleTimer_->start();
}

// Reached from the settle timer, from a released thumb and from closeEvent. Stopping the timer
// first keeps a save made by release or close from being followed by a second one.
void frmFile::saveScrollSettings()
{
    settleTimer_->stop();
    // A copy of all the settings, so the fields this window has no bar for are written back as
    // they were.
    store::Settings changed = settings_.current();
    changed.TimeAdjust = HScroll1->value();
    changed.ReminderAdjust = -HScroll2->value();
    const store::Settings& stored = settings_.current();
    if (changed.TimeAdjust == stored.TimeAdjust && changed.ReminderAdjust == stored.ReminderAdjust)
        return;
    // On failure the bars return to the stored values. Their handlers then run again and put
    // vars() back in step too.
    if (!dayview::saveSettings(settings_, changed))
        showStoredSettings();
}

void frmFile::toggleReminder()
{
    // The button is redrawn from the settings afterwards rather than flipped, so it shows the
    // state that is really held.
    dayview::switchReminders(settings_);
    showReminderSwitch();
}

void frmFile::closeEvent(QCloseEvent* event)
{
    // The settle timer is deleted with the window, so a change made less than 500 ms before
    // closing would be lost. Testing the timer also keeps a window closed before Timer1 fired from
    // saving its bars' starting zeros over the stored values.
    if (settleTimer_->isActive())
        saveScrollSettings();
    QWidget::closeEvent(event);
}

}  // namespace qd::maintenance
