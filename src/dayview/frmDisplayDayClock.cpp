// The day view's clock: the step after each showing, the main window's
// title, the clock tick that lights started slots, and the reminder switch.
#include "dayview/frmDisplayDay.h"

#include "calendar/HolidayName.h"
#include "calendar/StoreRefusal.h"
#include "dayview/SettingsSaving.h"
#include "platform/Services.h"
#include "reminders/CalendarClock.h"
#include "reminders/ReminderNotice.h"
#include "reminders/ReminderRecord.h"
#include "reminders/ReminderRule.h"
#include "reminders/frmReminder.h"
#include "reminders/frmReturnToToday.h"
#include "reminders/frmSnoozeReminder.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/SpokenItem.h"
#include "shared/WidgetLook.h"
#include "store/Database.h"
#include "store/SettingsHolder.h"

#include <QApplication>
#include <QTimer>

namespace qd::dayview {
namespace {

const QColor StartedSlot{192, 255, 192};
const QColor RemindersOffGrey{128, 128, 128};
const QColor FlashGreen{0, 255, 0};

// Windows a return to today closes first, as they belong to the day left.
constexpr const char* WindowsOfTheDayLeft[] = {"frmMontha", "frmNewStartTime", "frmEditAppt", "frmEditToDo",
                                               "frmArchive", "frmFile", "frmHelpIndex", "frmPrint"};

QColor buttonText()
{
    return qd::colours::system(qd::colours::System::ButtonText);
}

void setBold(QLabel* row, bool bold)
{
    if (row->font().bold() == bold)
        return;
    QFont font = row->font();
    font.setBold(bold);
    row->setFont(font);
}

// The offer to return to today waits for a later tick while the user is in
// a modal box or dialog: the windows it closes would tear down the code
// that waits on it. A reminder closes nothing, so it comes over them.
bool userIsInAModalWindow()
{
    return QApplication::activeModalWidget() != nullptr;
}

}  // namespace

// Runs once, 25 ms after each load: the title, a pending jump from the
// search or the week view (its editor keeps this step waiting), then the clock.
void frmDisplayDay::afterShow()
{
    Timer2->stop();
    RefreshDayHeader();
    auto& v = vars();
    if (v.SearchJumpPending)
        openPlace(v.SearchHitsAreAppointments, v.SearchHitRows[v.SearchHitChosen]);
    if (v.WeekGoToPending) {
        v.WeekGoToPending = false;
        openPlace(v.WeekShowsAppointments, v.WeekGoToRow);
    }
    Timer1->start();
}

// A place a jump names; one out of the grid (a stale hit) opens nothing.
void frmDisplayDay::openPlace(bool appointment, int place)
{
    if (appointment && place <= store::LastSlot)
        openSlot(place);
    else if (!appointment && place < store::ToDoRows)
        openToDoRow(place);
}

void frmDisplayDay::RefreshDayHeader()
{
    auto& v = vars();
    Data3_.takeUp();
    QString title = ShortDate(v.DisplayDate) + QStringLiteral("   Quillday for ") + Data3_.current().UserName;
    if (v.DisplayDate.isSameDay(reminders::calendarNow()))
        title = QStringLiteral("TODAY  ") + title;
    else
        v.ReturnToTodayAt = reminders::ReminderRule::nextOfferAt(platform::clock().now());
    if (const QString names = calendar::HolidayName(v.DisplayDate); !names.isEmpty())
        title += QStringLiteral("     ** ") + names + QStringLiteral(" **");
    if (QWidget* main = window(); main != this)
        main->setWindowTitle(title);
}

void frmDisplayDay::clockTick()
{
    if (ticking_)
        return;
    ticking_ = true;
    const Date now = reminders::calendarNow();
    lblNow->setText(Format(now, u"dddd, mmmm d, yyyy  @  h:Nn:Ss am/pm"));
    // A new calendar day starts the reminders afresh and renames the title.
    // The day shown until midnight is no longer today, and the offer to
    // return to the new today comes at once: the title refresh must not
    // push it ten minutes away.
    if (lastTickDay_ && *lastTickDay_ != now.wholeDay()) {
        vars().LastRemindedSlot = -1;
        const Date offerAt = vars().ReturnToTodayAt;
        RefreshDayHeader();
        vars().ReturnToTodayAt = offerAt;
        announce(window(), QStringLiteral("It is now ") + Format(now, u"dddd, mmmm d, yyyy"));
    }
    lastTickDay_ = now.wholeDay();
    if (!vars().DisplayDate.isSameDay(now)) {
        offerReturnToToday();
    } else {
        markStartedSlots(now);
        if (model_.isRead())
            remindDueSlots(now);
    }
    ticking_ = false;
}

reminders::ReminderRule frmDisplayDay::reminderRule() const
{
    return reminders::programReminderRule(Data3_.current().remindersOn());
}

void frmDisplayDay::offerReturnToToday()
{
    if (!reminderRule().offersReturnToToday(platform::clock().now(), vars().ReturnToTodayAt) || userIsInAModalWindow())
        return;
    if (reminders::frmReturnToToday::ask() == reminders::ReturnAnswer::Stay)
        return;
    closeWindowsNamed(WindowsOfTheDayLeft);
    returnToToday();
}

void frmDisplayDay::markStartedSlots(Date calendarNow)
{
    const QColor normal = qd::colours::system(qd::colours::System::ButtonFace);
    for (int r = 0; r < store::AppointmentSlots; ++r) {
        const bool started = reminders::ReminderRule::isLit(vars().DisplayDate, r, calendarNow);
        setBackColour(lblApptTime[r], started ? StartedSlot : normal);
        // The reminded row's flag ends once a later slot has started.
        if (started && r > vars().RemindedRow && reminderFlagged_) {
            setReminderFlag(vars().RemindedRow, false);
            if (Timer4->isActive())
                stopReminderFlash();
        }
    }
}

// Every slot after the last one reminded whose reminder is due, in slot
// order, each after the previous window has closed; however long ago it
// fell due. One that quillday-reminders has shown counts as reminded, and
// so does one this program showed before, in this run or an earlier one of
// the day, until the user switches reminders on again.
void frmDisplayDay::remindDueSlots(Date calendarNow)
{
    auto& v = vars();
    // Each reminder window may strike out its slot or switch the reminders
    // off; the scan goes on after the slot reminded with the rule as it then is.
    for (int after = v.LastRemindedSlot;;) {
        const std::optional<int> due =
            reminderRule().nextDue(v.DisplayDate, model_.rows().slotRows, after, calendarNow);
        if (!due)
            return;
        if (reminders::ReminderRecord(calendar_.file().path()).remindedForProgram(v.DisplayDate, *due))
            v.LastRemindedSlot = Integer(*due);
        else
            remind(*due);
        after = *due;
    }
}

void frmDisplayDay::remind(int slot)
{
    auto& v = vars();
    Timer4->stop();
    v.LastRemindedSlot = Integer(slot);
    unflagRemindedRow();
    v.RemindedRow = Byte(slot);
    setReminderFlag(slot, true);
    Timer4->start();
    v.SnoozeMinutes = 5;
    const QString time = model_.slotTime(slot);
    const QString title = model_.slotRow(slot).text;
    const QString text = reminders::reminderText(time, title);
    reminders::ReminderRecord(calendar_.file().path()).add(reminders::Reminder::ByProgram, v.DisplayDate, slot);
    platform::notifier().notify(reminders::ReminderSummary, reminders::reminderNoticeBody(time, title));
    switch (reminders::frmReminder::remind(text)) {
    case reminders::ReminderAnswer::Snoozed:
        Timer7->start();
        break;
    case reminders::ReminderAnswer::StruckOut:
        strikeOutReminded();
        break;
    case reminders::ReminderAnswer::Dismissed:
        break;
    }
    if (QWidget* main = window(); main != this)
        main->setWindowIcon(pictures::computerIcon());
}

// Stored first, by the entry's key and only while it holds what the day
// showed; the row is struck only once the file has it.
void frmDisplayDay::strikeOutReminded()
{
    stopReminderFlash();
    if (!calendar::tryOrTell([this] { model_.strikeOut(vars().RemindedRow); },
                             QStringLiteral("The appointment could not be struck out in \"") + calendar_.file().path()
                                 + QStringLiteral("\": "),
                             QStringLiteral("Not saved")))
        reloadDay();
}

void frmDisplayDay::setReminderFlag(int slot, bool flagged)
{
    setBold(lblAppt[slot], flagged);
    reminderFlagged_ = flagged;
    speakSlot(slot);
}

void frmDisplayDay::unflagRemindedRow()
{
    setReminderFlag(vars().RemindedRow, false);
    setTextColour(lblAppt[vars().RemindedRow], buttonText());
}

void frmDisplayDay::flashRemindedRow()
{
    QLabel* row = lblAppt[vars().RemindedRow];
    const bool plain = textColour(row) == buttonText();
    setTextColour(row, plain ? FlashGreen : buttonText());
    static const QIcon hourglass(pictures::hourglassIcon());
    if (QWidget* main = window(); main != this)
        main->setWindowIcon(plain ? hourglass : pictures::computerIcon());
}

void frmDisplayDay::checkSnooze()
{
    if (!reminders::ReminderRule::snoozeIsOver(platform::clock().now(), vars().SnoozeUntil))
        return;
    Timer7->stop();
    if (reminders::frmSnoozeReminder::remind() == reminders::SnoozeAnswer::Snoozed)
        Timer7->start();
}

void frmDisplayDay::switchReminders()
{
    dayview::switchReminders(Data3_);
}

// Whoever changed it, the view shows the row as saved; the title is built
// afresh for a new name.
void frmDisplayDay::settingsChanged(const store::Settings& previous)
{
    const store::Settings& now = Data3_.current();
    lblReminderAdjust->setText(QString::number(now.ReminderAdjust));
    showReminderState();
    if (now.remindersOn() != previous.remindersOn()) {
        if (now.remindersOn()) {
            vars().LastRemindedSlot = -1;
            reminders::ReminderRecord(calendar_.file().path()).addSwitchedOn(reminders::calendarNow().datePart());
        } else {
            stopReminderFlash();
            setReminderFlag(vars().RemindedRow, false);
        }
    }
    if (now.UserName != previous.UserName)
        RefreshDayHeader();
}

void frmDisplayDay::showReminderState()
{
    const bool on = Data3_.current().remindersOn();
    const QPixmap picture = on ? pictures::hourglassIcon() : pictures::hourglassDisabled();
    if (imgReminderStatus->pixmap().cacheKey() != picture.cacheKey())
        imgReminderStatus->setPixmap(picture);
    imgReminderStatus->setToolTip(on ? QStringLiteral("Click here to turn the Appointment Reminder function OFF")
                                     : QStringLiteral("Click here to turn the Appointment Reminder function ON"));
    setBackColour(lblReminderAdjust, on ? qd::colours::system(qd::colours::System::ButtonFace) : RemindersOffGrey);
}

}  // namespace qd::dayview
