/*
 * Draws one day as a grid of appointment slots and to-do rows and keeps it in step with the model,
 * the settings and the clock. vars().DisplayDate is the date to show: the navigation methods set
 * it and call load(), which reads the settings and the day, clears the marks of the old day and
 * draws the rows. After a write the model's rowsChanged signal redraws the rows alone, without a
 * reload. Opening a row highlights it and emits a request signal, leaving the editing to the
 * receiver. Timers drive the clock, the flashing, the snooze check and delayed reloads.
 */
#include "dayview/frmDisplayDay.h"

#include "dayview/DayViewColours.h"
#include "reminders/CalendarClock.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/TypedKeys.h"
#include "shared/WidgetLook.h"
#include "store/Entries.h"
#include "store/SettingsHolder.h"
#include "store/SettingsRow.h"

#include <QEvent>
#include <QStringList>
#include <QGroupBox>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace qd::dayview {
namespace {

Date calendarToday()
{
    return reminders::calendarNow().datePart();
}

}  // namespace

frmDisplayDay::frmDisplayDay(store::OpenCalendar calendar, store::SettingsHolder& settings, QWidget* parent)
    : QWidget(parent), calendar_(std::move(calendar)), Data3_(settings)
{
    setObjectName(QStringLiteral("frmDisplayDay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setBackColour(this, WindowBack);
    setMouseTracking(true);
    resize(pxSize(Width, Height));

    // The rows take the keyboard; typed times and Esc reach the view from them.
    buildGrid();
    buildHeaderArea();
    buildCommandButtons();
    buildKeyboardWalk();
    connectRowPointing();
    // Taken before any row is highlighted or drawn: load() restores these looks, so a later copy
    // could carry the marks of a day.
    freshRowPalette_ = lblAppt[0]->palette();
    freshTimePalette_ = lblApptTime[0]->palette();
    freshRowFont_ = lblAppt[0]->font();
    connect(imgReminderStatus, &ClickableLabel::clicked, this, &frmDisplayDay::switchReminders);

    Timer1 = named<QTimer>(this, QStringLiteral("Timer1"));
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, &frmDisplayDay::clockTick);
    Timer2 = named<QTimer>(this, QStringLiteral("Timer2"));
    Timer2->setInterval(25);
    // Single shot: afterShow() runs once, about 25 ms after a load() that got to its end.
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &frmDisplayDay::afterShow);
    Timer3 = named<QTimer>(this, QStringLiteral("Timer3"));
    Timer3->setInterval(500);
    connect(Timer3, &QTimer::timeout, this, &frmDisplayDay::flashHeaders);
    Timer4 = named<QTimer>(this, QStringLiteral("Timer4"));
    Timer4->setInterval(500);
    connect(Timer4, &QTimer::timeout, this, &frmDisplayDay::flashRemindedRow);
    Timer7 = named<QTimer>(this, QStringLiteral("Timer7"));
    Timer7->setInterval(500);
    connect(Timer7, &QTimer::timeout, this, &frmDisplayDay::checkSnooze);
    Timer5 = named<QTimer>(this, QStringLiteral("Timer5"));
    Timer5->setInterval(25);
    Timer5->setSingleShot(true);
    connect(Timer5, &QTimer::timeout, this, &frmDisplayDay::reload);

    connect(&model_, &DayModel::rowsChanged, this, &frmDisplayDay::drawRows);
    connect(&Data3_, &store::SettingsHolder::changed, this, &frmDisplayDay::settingsChanged);
    // Comes last, because load() uses the controls, looks and timers set up above.
    load();
}

frmDisplayDay::~frmDisplayDay() = default;

QColor frmDisplayDay::highlightColour()
{
    return RowHighlight;
}

// Everything a fresh view would show for vars().DisplayDate: highlights,
// flashes and marks of the day before are gone. When the file cannot give
// the day, the view stays on the last day it could read (or an empty grid),
// so it never ends up without its controls.
void frmDisplayDay::load()
{
    auto& v = vars();
    store::Settings settings;
    // Both reads come before the view is touched, and the settings wait in a local until the day
    // has been read too, so a failure can leave a shown day as it is.
    try {
        settings = store::readSettings(calendar_.file());
        model_.read(calendar_.file(), v.DisplayDate);
    } catch (const store::StoreError& e) {
        const QString reason =
            QStringLiteral("The day cannot be read from \"%1\": %2").arg(calendar_.file().path(), e.message());
        // Queued because load() also runs in the constructor, before an owner can connect to the
        // signal. The text is copied into the lambda, as the exception is gone by then.
        QMetaObject::invokeMethod(this, [this, reason] { emit dayUnreadable(reason); }, Qt::QueuedConnection);
        // With a day already read, its date is put back and nothing else changes. Without one, the
        // code below goes on and draws an empty grid, using default settings if reading them was
        // what failed.
        if (model_.isRead()) {
            v.DisplayDate = model_.day();
            return;
        }
    }
    v.ChangingTime = false;
    v.DataArchived = false;
    v.RemindedRow = 0;
    reminderFlagged_ = false;
    TypedKeys::instance().clear();
    // A reload ends the flashing and abandons a pending snooze.
    for (QTimer* timer : {Timer1, Timer4, Timer5, Timer7})
        timer->stop();

    // The label below reads from the holder, so the holder gets the new settings first.
    Data3_.setRead(settings);
    lblReminderAdjust->setText(QString::number(Data3_.current().ReminderAdjust));
    showReminderState();

    const QString date = Format(v.DisplayDate, u"dddd, mmmm d, yyyy");
    lblAppointmentsFor->setText(QStringLiteral("Appointments: ") + date);
    lblToDoListFor->setText(QStringLiteral("To Do List: ") + date);
    const QColor headerText = qd::colours::system(qd::colours::System::HighlightText);
    setTextColour(lblAppointmentsFor, headerText);
    setTextColour(lblToDoListFor, headerText);

    for (int i = 0; i < store::AppointmentSlots; ++i) {
        lblApptTime[i]->setText(Format(store::slotStart(v.DisplayDate, i), u"h:Nna/p"));
        // Unlit until the clock says the slot has started.
        if (lblApptTime[i]->palette() != freshTimePalette_ || lblApptTime[i]->autoFillBackground()) {
            lblApptTime[i]->setAutoFillBackground(false);
            lblApptTime[i]->setPalette(freshTimePalette_);
        }
    }
    for (int r = 0; r < store::ToDoRows; ++r)
        lblProjectNumber[r]->setText(QString::number(r + 1));

    // A new day starts from the rows' fresh look: no highlight, bold or flash.
    const auto restoreLook = [this](QLabel* row) {
        // Rows that already look fresh are left alone, which spares needless updates when the day
        // changes.
        if (row->palette() != freshRowPalette_)
            row->setPalette(freshRowPalette_);
    };
    for (int i = 0; i < store::AppointmentSlots; ++i) {
        restoreLook(lblAppt[i]);
        if (lblAppt[i]->font() != freshRowFont_)
            lblAppt[i]->setFont(freshRowFont_);
    }
    for (int r = 0; r < store::ToDoRows; ++r) {
        restoreLook(lblProjectNumber[r]);
        restoreLook(lblToDoText[r]);
    }
    // Restoring the fresh font also took away the strike-out, so the rows are drawn after it. The
    // model does not signal on a read, which is why this is called directly.
    drawRows();
    showTodayState();

    // The count starts over, so a day opened while the headers still flash gets the full run.
    HeaderFlashCount = 0;
    Timer3->start();
    Timer2->start();
    keepKeyboardOnTheRows();
    emit dayLoaded();
}

void frmDisplayDay::drawRows()
{
    for (int i = 0; i < store::AppointmentSlots; ++i)
        drawSlot(i);
    for (int r = 0; r < store::ToDoRows; ++r)
        drawToDo(r);
}

void frmDisplayDay::drawSlot(int slot)
{
    const store::SlotRow& row = model_.slotRow(slot);
    // The label's own font is copied and only its strike-out changed, so a bold set elsewhere on
    // the row survives a redraw.
    if (lblAppt[slot]->font().strikeOut() != row.struck) {
        QFont font = lblAppt[slot]->font();
        font.setStrikeOut(row.struck);
        lblAppt[slot]->setFont(font);
    }
    lblAppt[slot]->setText(row.text);
    setTicked(imgDetails[slot], row.details);
    speakSlot(slot);
}

void frmDisplayDay::drawToDo(int row)
{
    const store::ToDoRow& shown = model_.toDoRow(row);
    lblToDoText[row]->setText(shown.text);
    setTicked(imgCompleted[row], shown.completed);
    setTicked(imgToDoDetails[row], shown.details);
    speakToDo(row);
}

void frmDisplayDay::showTodayState()
{
    const bool today = vars().DisplayDate.isSameDay(calendarToday());
    imgReminderStatus->setVisible(today);
    lblReminderAdjust->setVisible(today);
    const Qt::CursorShape clockCursor = today ? Qt::ArrowCursor : Qt::PointingHandCursor;
    if (lblNow->cursor().shape() != clockCursor)
        lblNow->setCursor(clockCursor);
    QStringList tip;
    if (!today)
        tip << QStringLiteral("Double click here to return to current date");
    if (!syncResult_.isEmpty())
        tip << syncResult_;
    // An empty list joins to an empty text, which removes the tooltip.
    lblNow->setToolTip(tip.join(u'\n'));
    // The picture in the corner is painted only on other days, so that area needs repainting just
    // when the view moves to or from today.
    if (today != showsToday_) {
        showsToday_ = today;
        update(pictures::computerPicture().rect());
    }
}

void frmDisplayDay::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!showsToday_) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, pictures::computerPicture());
    }
}

bool frmDisplayDay::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the double click here, while the Enter below is passed on so that the
    // button still gets its own hover handling.
    if (watched == Frame1 && event->type() == QEvent::MouseButtonDblClick) {
        returnToToday();
        return true;
    }
    if (event->type() == QEvent::Enter && qobject_cast<QToolButton*>(watched))
        ClearRowHighlights();
    return QWidget::eventFilter(watched, event);
}

void frmDisplayDay::ClearRowHighlights()
{
    const QColor normal = qd::colours::system(qd::colours::System::ButtonFace);
    for (QLabel* row : lblAppt)
        setBackColour(row, normal);
    for (int r = 0; r < store::ToDoRows; ++r) {
        setBackColour(lblProjectNumber[r], normal);
        setBackColour(lblToDoText[r], normal);
    }
}

// Grey and normal in turn, three times, then normal for good.
void frmDisplayDay::flashHeaders()
{
    const QColor normal = qd::colours::system(qd::colours::System::HighlightText);
    // Counts 0 to 5 give six colour changes, 500 ms apart; the seventh tick finds 6 and stops the
    // timer.
    if (HeaderFlashCount > 5) {
        Timer3->stop();
        setTextColour(lblAppointmentsFor, normal);
        setTextColour(lblToDoListFor, normal);
        return;
    }
    // The turn is taken from the colour on screen. load() sets the normal colour beforehand, so
    // the first change is to grey.
    const QColor next = textColour(lblAppointmentsFor) == normal ? FlashGrey : normal;
    setTextColour(lblAppointmentsFor, next);
    setTextColour(lblToDoListFor, next);
    ++HeaderFlashCount;
}

void frmDisplayDay::openSlot(int slot)
{
    // Without the day's entries an editor could only write over them.
    if (!model_.isRead())
        return;
    // RemindedRow is 0 after a load, so opening the first slot comes here too, even without a
    // reminder.
    if (slot == vars().RemindedRow)
        stopReminderFlash();
    ClearRowHighlights();
    setBackColour(lblAppt[slot], RowHighlight);
    // Emitted last, so the row is already highlighted when the receiver acts.
    emit appointmentRequested(slot);
}

void frmDisplayDay::openToDoRow(int row)
{
    if (!model_.isRead())
        return;
    ClearRowHighlights();
    // The number and the text are separate labels, so both are coloured; ClearRowHighlights()
    // resets both.
    setBackColour(lblProjectNumber[row], RowHighlight);
    setBackColour(lblToDoText[row], RowHighlight);
    emit toDoRequested(row);
}

Date frmDisplayDay::shownDate() const
{
    return vars().DisplayDate;
}

QString frmDisplayDay::userName() const
{
    return Data3_.current().UserName;
}

void frmDisplayDay::reloadDay()
{
    // The reload runs when Timer5 fires from the event loop, not inside the caller. Calling again
    // within the 25 ms restarts the wait, so one load() serves both calls.
    Timer5->start();
}

void frmDisplayDay::showSyncResult(const QString& result)
{
    syncResult_ = result;
    showTodayState();
}

void frmDisplayDay::stopReminderFlash()
{
    Timer4->stop();
    // The timer may stop while the row is in its flash colour, so the normal colour is set
    // explicitly.
    setTextColour(lblAppt[vars().RemindedRow], qd::colours::system(qd::colours::System::ButtonText));
    // window() returns the view itself when no other window holds it; the icon is then left alone.
    if (QWidget* main = window(); main != this)
        main->setWindowIcon(pictures::computerIcon());
}

void frmDisplayDay::showDate(Date day)
{
    goToDate(day);
}

// Unlike goToDate(), this leaves SearchJumpPending as it is, so a pending jump outlasts the load.
void frmDisplayDay::showDateForPendingJump(Date day)
{
    vars().DisplayDate = day.datePart();
    load();
}

void frmDisplayDay::previousDay()
{
    stepToDate(vars().DisplayDate.addDays(-1));
}

void frmDisplayDay::nextDay()
{
    stepToDate(vars().DisplayDate.addDays(1));
}

// A step by one day that would leave the calendar's days is ignored, and the view stays where it
// is.
void frmDisplayDay::stepToDate(Date date)
{
    if (isCalendarDay(date))
        goToDate(date);
}

void frmDisplayDay::returnToToday()
{
    goToDate(calendarToday());
}

void frmDisplayDay::goToDate(Date date)
{
    // load() takes the date from vars(), so it is set first; if the day cannot be read, load()
    // puts back the last day it could read.
    vars().DisplayDate = date.datePart();
    vars().SearchJumpPending = false;
    load();
}

void frmDisplayDay::reload()
{
    // Cleared here as well, because load() returns before its own reset when the day cannot be
    // read and an older one stays shown.
    vars().ChangingTime = false;
    load();
}

}  // namespace qd::dayview
