#include "dayview/frmDisplayDay.h"

#include "editing/EditorOpening.h"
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

const QColor WindowBack{192, 192, 255};
const QColor FlashGrey{128, 128, 128};

void tick(QLabel* box, bool ticked)
{
    box->setPixmap(ticked ? pictures::checkedBox() : pictures::uncheckedBox());
}

// The day by the calendar clock: the computer's clock plus the adjustment.
Date calendarToday()
{
    return platform::clock().now().addHours(vars().TimeAdjustHours).datePart();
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
    return {192, 255, 255};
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

    const store::Settings settings = store::readSettings(db_);
    lblUserName->setText(settings.UserName);
    lblTimeAdjust->setText(QString::number(settings.TimeAdjust));
    lblReminderAdjust->setText(QString::number(settings.ReminderAdjust));
    lblReminder->setText(QString::number(settings.Reminder));
    imgReminderStatus->setPixmap(settings.remindersOn() ? pictures::hourglassIcon() : pictures::hourglassDisabled());

    const QString date = Format(v.DisplayDate, u"dddd, mmmm d, yyyy");
    lblAppointmentsFor->setText(QStringLiteral("Appointments: ") + date);
    lblToDoListFor->setText(QStringLiteral("To Do List: ") + date);

    for (int i = 0; i < 29; ++i)
        lblApptTime[i]->setText(Format(store::slotStart(v.DisplayDate, i), u"h:Nna/p"));
    for (int r = 0; r < 24; ++r)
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
        if (s < 0 || s >= store::AppointmentSlots)
            continue;
        QFont font = lblAppt[s]->font();
        font.setStrikeOut(appointment.Strikethru);
        lblAppt[s]->setFont(font);
        lblAppt[s]->setText(appointment.Text);
        if (appointment.Details)
            tick(imgDetails[s], true);
        for (int j = s + 1; j <= s + appointment.additionaltimeperiods && j < store::AppointmentSlots; ++j)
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
            tick(imgCompleted[r], true);
        if (item.Details)
            tick(imgToDoDetails[r], true);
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
    const QColor normal = colours::system(colours::System::ButtonFace);
    for (QLabel* row : lblAppt)
        setBackColour(row, normal);
    for (int r = 0; r < 24; ++r) {
        setBackColour(lblProjectNumber[r], normal);
        setBackColour(lblToDoText[r], normal);
    }
}

// Grey and normal in turn, three times, then normal for good.
void frmDisplayDay::flashHeaders()
{
    const QColor normal = colours::system(colours::System::HighlightText);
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
    editing::openAppointmentEditor(*this, slot);
}

void frmDisplayDay::openToDoRow(int row)
{
    editing::openToDoEditor(*this, row);
}

void frmDisplayDay::stopReminderFlash()
{
    setTextColour(lblAppt[vars().RemindedRow], colours::system(colours::System::ButtonText));
    if (QWidget* main = window(); main != this)
        main->setWindowIcon(pictures::computerIcon());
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
