#include "dayview/frmDisplayDay.h"

#include "dayview/DayViewColours.h"
#include "platform/Services.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace qd::dayview {
namespace {

// The day by the calendar clock: the computer's clock plus the adjustment.
Date calendarToday()
{
    return platform::clock().now().addHours(vars().TimeAdjustHours).datePart();
}

void setStruck(QLabel* row, bool struck)
{
    QFont font = row->font();
    font.setStrikeOut(struck);
    row->setFont(font);
}

}  // namespace

frmDisplayDay::frmDisplayDay(store::Database& db, QWidget* parent) : QWidget(parent), db_(db)
{
    setObjectName(QStringLiteral("frmDisplayDay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setBackColour(this, WindowBack);
    setMouseTracking(true);
    resize(pxSize(Width, Height));

    buildGrid();
    buildHeaderArea();
    buildCommandButtons();

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(500);
    connect(Timer3, &QTimer::timeout, this, &frmDisplayDay::flashHeaders);
    Timer5 = new QTimer(this);
    Timer5->setObjectName(QStringLiteral("Timer5"));
    Timer5->setInterval(25);
    Timer5->setSingleShot(true);
    connect(Timer5, &QTimer::timeout, this, &frmDisplayDay::reload);

    load();
}

frmDisplayDay::~frmDisplayDay() = default;

QColor frmDisplayDay::highlightColour()
{
    return RowHighlight;
}

void frmDisplayDay::load()
{
    auto& v = vars();
    if (QWidget* main = window(); main != this)
        main->setWindowIcon(pictures::computerIcon());
    v.ChangingTime = false;
    v.DataArchived = false;
    v.RemindedRow = 0;
    v.TypedDigits.clear();

    Data3_ = store::readSettings(db_);
    lblReminderAdjust->setText(QString::number(Data3_.ReminderAdjust));
    imgReminderStatus->setPixmap(Data3_.remindersOn() ? pictures::hourglassIcon() : pictures::hourglassDisabled());

    const QString date = Format(v.DisplayDate, u"dddd, mmmm d, yyyy");
    lblAppointmentsFor->setText(QStringLiteral("Appointments: ") + date);
    lblToDoListFor->setText(QStringLiteral("To Do List: ") + date);

    for (int i = 0; i < store::AppointmentSlots; ++i)
        lblApptTime[i]->setText(Format(store::slotStart(v.DisplayDate, i), u"h:Nna/p"));
    for (int r = 0; r < store::ToDoRows; ++r)
        lblProjectNumber[r]->setText(QString::number(r + 1));

    paintAppointments();
    paintToDoItems();
    paintTodayState();

    HeaderFlashCount = 0;
    Timer3->start();
}

// Rows come in time order, so a title that starts inside an earlier span
// replaces that span's mark in its own slot while the marks around it stay.
// A slot number outside the grid (written by another tool) has no row and is
// left off.
void frmDisplayDay::paintAppointments()
{
    Data1_ = std::make_unique<store::Recordset<store::Appointment>>(db_, store::queries::appointmentsOnDay(vars().DisplayDate));
    for (const store::Appointment& appointment : Data1_->rows()) {
        const int s = appointment.FormLocation;
        if (s < 0 || s > store::LastSlot)
            continue;
        setStruck(lblAppt[s], appointment.Strikethru);
        lblAppt[s]->setText(appointment.Text);
        if (appointment.Details)
            setTicked(imgDetails[s], true);
        for (int j = s + 1; j <= s + appointment.additionaltimeperiods && j <= store::LastSlot; ++j)
            lblAppt[j]->setText(ContinuationMark);
    }
}

void frmDisplayDay::paintToDoItems()
{
    Data2_ = std::make_unique<store::Recordset<store::ToDoItem>>(db_, store::queries::toDosOnDay(vars().DisplayDate));
    for (const store::ToDoItem& item : Data2_->rows()) {
        const int r = item.FormLocation;
        if (r < 0 || r >= store::ToDoRows)
            continue;
        lblToDoText[r]->setText(item.Text);
        if (item.Completed)
            setTicked(imgCompleted[r], true);
        if (item.Details)
            setTicked(imgToDoDetails[r], true);
    }
}

void frmDisplayDay::paintTodayState()
{
    showsToday_ = vars().DisplayDate.isSameDay(calendarToday());
    imgReminderStatus->setVisible(showsToday_);
    lblReminderAdjust->setVisible(showsToday_);
    if (showsToday_) {
        lblNow->setCursor(Qt::ArrowCursor);
        lblNow->setToolTip(QString());
    } else {
        lblNow->setCursor(Qt::PointingHandCursor);
        lblNow->setToolTip(QStringLiteral("Double click here to return to current date"));
    }
    update();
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
    if (watched == Frame1 && event->type() == QEvent::MouseButtonDblClick) {
        returnToToday();
        return true;
    }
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
    if (HeaderFlashCount > 5) {
        Timer3->stop();
        setTextColour(lblAppointmentsFor, normal);
        setTextColour(lblToDoListFor, normal);
        return;
    }
    const QColor next = textColour(lblAppointmentsFor) == normal ? FlashGrey : normal;
    setTextColour(lblAppointmentsFor, next);
    setTextColour(lblToDoListFor, next);
    ++HeaderFlashCount;
}

void frmDisplayDay::openSlot(int slot)
{
    if (slot == vars().RemindedRow)
        stopReminderFlash();
    ClearRowHighlights();
    setBackColour(lblAppt[slot], RowHighlight);
    emit appointmentRequested(slot);
}

void frmDisplayDay::openToDoRow(int row)
{
    ClearRowHighlights();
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
    return Data3_.UserName;
}

QString frmDisplayDay::slotTime(int slot) const
{
    return lblApptTime[slot]->text();
}

SlotTexts frmDisplayDay::slotTexts() const
{
    SlotTexts texts;
    for (int i = 0; i < store::AppointmentSlots; ++i)
        texts[i] = lblAppt[i]->text();
    return texts;
}

void frmDisplayDay::setSlotTexts(const SlotTexts& texts)
{
    for (int i = 0; i < store::AppointmentSlots; ++i)
        lblAppt[i]->setText(texts[i]);
}

void frmDisplayDay::showAppointment(int slot, const QString& title, bool struck, bool details)
{
    setStruck(lblAppt[slot], struck);
    lblAppt[slot]->setText(title);
    setTicked(imgDetails[slot], details);
}

QString frmDisplayDay::toDoText(int row) const
{
    return lblToDoText[row]->text();
}

void frmDisplayDay::showToDo(int row, const QString& title, bool completed, bool details)
{
    lblToDoText[row]->setText(title);
    setTicked(imgCompleted[row], completed);
    setTicked(imgToDoDetails[row], details);
}

void frmDisplayDay::reloadDay()
{
    Timer5->start();
}

void frmDisplayDay::stopReminderFlash()
{
    setTextColour(lblAppt[vars().RemindedRow], qd::colours::system(qd::colours::System::ButtonText));
    if (QWidget* main = window(); main != this)
        main->setWindowIcon(pictures::computerIcon());
}

void frmDisplayDay::showDate(Date day)
{
    goToDate(day);
}

void frmDisplayDay::previousDay()
{
    goToDate(vars().DisplayDate.addDays(-1));
}

void frmDisplayDay::nextDay()
{
    goToDate(vars().DisplayDate.addDays(1));
}

void frmDisplayDay::returnToToday()
{
    goToDate(calendarToday());
}

void frmDisplayDay::goToDate(Date date)
{
    vars().DisplayDate = date.datePart();
    vars().SearchJumpPending = false;
    emit reloadRequested();
}

void frmDisplayDay::reload()
{
    Timer5->stop();
    vars().ChangingTime = false;
    emit reloadRequested();
}

}  // namespace qd::dayview
