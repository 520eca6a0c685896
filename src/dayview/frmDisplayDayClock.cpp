// The day view's clock: the step after each showing, the main window's
// title, the clock tick that lights started slots, and the reminder switch.
#include "dayview/frmDisplayDay.h"

#include "calendar/HolidayName.h"
#include "platform/Services.h"
#include "reminders/CalendarClock.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/WidgetLook.h"
#include "store/SettingsRow.h"
#include "store/StoreError.h"

#include <QTimer>

namespace qd::dayview {
namespace {

const QColor StartedSlot{192, 255, 192};
const QColor RemindersOffGrey{128, 128, 128};

}  // namespace

// Runs once, 25 ms after each load: the title, a pending jump from the
// search or the week view (its editor keeps this step waiting), then the clock.
void frmDisplayDay::afterShow()
{
    Timer2->stop();
    RefreshDayHeader();
    auto& v = vars();
    if (v.SearchJumpPending) {
        const int place = v.SearchHitRows[v.SearchHitChosen];
        if (v.SearchHitsAreAppointments && place <= store::LastSlot)
            openSlot(place);
        else if (!v.SearchHitsAreAppointments && place < store::ToDoRows)
            openToDoRow(place);
    }
    if (v.WeekGoToPending) {
        v.WeekGoToPending = false;
        if (v.WeekShowsAppointments && v.WeekGoToRow <= store::LastSlot)
            openSlot(v.WeekGoToRow);
        else if (!v.WeekShowsAppointments && v.WeekGoToRow < store::ToDoRows)
            openToDoRow(v.WeekGoToRow);
    }
    Timer1->start();
}

void frmDisplayDay::RefreshDayHeader()
{
    auto& v = vars();
    v.TimeAdjustHours = Integer(Data3_.TimeAdjust);
    v.ReminderLeadMinutes = Byte(Data3_.ReminderAdjust);
    QString title = ShortDate(v.DisplayDate) + QStringLiteral("   Quillday for ") + Data3_.UserName;
    if (v.DisplayDate.isSameDay(reminders::calendarNow()))
        title = QStringLiteral("TODAY  ") + title;
    else
        v.ReturnToTodayAt = platform::clock().now().addMinutes(10);
    if (const QString names = calendar::HolidayName(v.DisplayDate); !names.isEmpty())
        title += QStringLiteral("     ** ") + names + QStringLiteral(" **");
    if (QWidget* main = window(); main != this)
        main->setWindowTitle(title);
}

void frmDisplayDay::clockTick()
{
    const Date now = reminders::calendarNow();
    lblNow->setText(Format(now, u"dddd, mmmm d, yyyy  @  h:Nn:Ss am/pm"));
    // A new calendar day starts the reminders afresh and renames the title.
    if (lastTickDay_ && *lastTickDay_ != now.wholeDay()) {
        vars().LastRemindedSlot = -1;
        RefreshDayHeader();
    }
    lastTickDay_ = now.wholeDay();
    if (!vars().DisplayDate.isSameDay(now))
        return;
    markStartedSlots(now);
}

void frmDisplayDay::markStartedSlots(Date calendarNow)
{
    const QColor normal = qd::colours::system(qd::colours::System::ButtonFace);
    for (int r = 0; r < store::AppointmentSlots; ++r) {
        const bool started = reminders::slotStarted(vars().DisplayDate, r, calendarNow);
        setBackColour(lblApptTime[r], started ? StartedSlot : normal);
    }
}

// Saved at once: a crash must not turn reminders back on or off.
void frmDisplayDay::switchReminders()
{
    store::Settings changed = Data3_;
    changed.Reminder = Data3_.remindersOn() ? 0 : -1;
    try {
        store::writeSettings(db_, changed);
    } catch (const store::StoreError& e) {
        platform::dialogs().message(QStringLiteral("The reminder setting could not be saved in \"%1\": %2")
                                        .arg(db_.path(), e.message()),
                                    QStringLiteral("Not saved"), platform::Buttons::OK, platform::Icon::Exclamation);
        return;
    }
    Data3_ = changed;
    if (Data3_.remindersOn())
        vars().LastRemindedSlot = -1;
    else
        stopReminderFlash();
    showReminderState();
}

void frmDisplayDay::showReminderState()
{
    const bool on = Data3_.remindersOn();
    const QPixmap picture = on ? pictures::hourglassIcon() : pictures::hourglassDisabled();
    if (imgReminderStatus->pixmap().cacheKey() != picture.cacheKey())
        imgReminderStatus->setPixmap(picture);
    imgReminderStatus->setToolTip(on ? QStringLiteral("Click here to turn the Appointment Reminder function OFF")
                                     : QStringLiteral("Click here to turn the Appointment Reminder function ON"));
    setBackColour(lblReminderAdjust, on ? qd::colours::system(qd::colours::System::ButtonFace) : RemindersOffGrey);
}

}  // namespace qd::dayview
