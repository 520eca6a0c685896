/*
 * Lets the user choose a span of days and what to list from it, then reads and prints the listing.
 * open makes the window or reuses the one already shown, and preset fills in the days and kinds.
 * The print button runs print, which turns the controls into a RangeRequest, checks it and hands
 * it to printListing. That reads all entries first and prints them afterwards, with a progress
 * dialog for long spans. The window closes itself only after a listing was printed.
 */
#include "printing/frmPrintRange.h"

#include "calendar/StoreRefusal.h"
#include "platform/Services.h"
#include "printing/PrintFailure.h"
#include "shared/CancelKey.h"
#include "shared/DatePicker.h"
#include "shared/SingleWindow.h"
#include "shared/Twips.h"
#include "shared/WaitCursor.h"
#include "shared/WidgetLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace qd::printing {
namespace {

// Longer ranges may take a while to lay out: they show their progress and can be cancelled.
constexpr std::int64_t QuickRangeDays = 31;

// Holds the one range window that may be open; open asks it first and makes a window only when it
// has none.
SingleWindow<frmPrintRange> openWindow;

QLabel* caption(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* label = named<QLabel>(parent, name);
    label->setText(text);
    place(label, left, top, 2700, 255);
    return label;
}

// The button type is a template parameter so that check boxes and radio buttons share one way of
// being made and placed.
template <class Button>
Button* choice(QWidget* parent, const QString& name, const QString& text, int left, int top, int width)
{
    auto* button = named<Button>(parent, name);
    button->setText(text);
    place(button, left, top, width, 285);
    return button;
}

}  // namespace

frmPrintRange::frmPrintRange(QWidget* owner, RangeSource source)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      source_(std::move(source))
{
    setObjectName(QStringLiteral("frmPrintRange"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Range"));
    setFixedSize(pxSize(Width, Height));

    Label1 = caption(this, QStringLiteral("Label1"), QStringLiteral("Print Start Date"), 180, 120);
    dtpStartDate = longDatePicker(this, QStringLiteral("dtpStartDate"));
    place(dtpStartDate, 180, 375, 2700, 330);
    Label1->setBuddy(dtpStartDate);
    Label2 = caption(this, QStringLiteral("Label2"), QStringLiteral("Print End Date"), 3000, 120);
    dtpEndDate = longDatePicker(this, QStringLiteral("dtpEndDate"));
    place(dtpEndDate, 3000, 375, 2700, 330);
    Label2->setBuddy(dtpEndDate);

    chkAppointments = choice<QCheckBox>(this, QStringLiteral("chkAppointments"), QStringLiteral("Print &Appointments"),
                                        180, 960, 2700);
    chkToDo = choice<QCheckBox>(this, QStringLiteral("chkToDo"), QStringLiteral("Print &To Do List"), 3000, 960, 2700);
    optMainLine = choice<QRadioButton>(this, QStringLiteral("optMainLine"), QStringLiteral("Print &Main Line only"),
                                       180, 1365, 2700);
    optDetail = choice<QRadioButton>(this, QStringLiteral("optDetail"), QStringLiteral("Print &Detail"), 3000, 1365,
                                     2700);
    // A check box's caption does not wrap by itself; this one takes two lines.
    chkNotCompleted = choice<QCheckBox>(
        this, QStringLiteral("chkNotCompleted"),
        QStringLiteral("Print &Not completed To Do items only;\nor not struck-out Appointments only"), 180, 1770, 5520);
    // Must follow the call to choice, which sets every control it makes to a height of 285 twips.
    chkNotCompleted->setFixedHeight(px(480));
    chkAppointments->setChecked(true);
    chkToDo->setChecked(true);
    // Radio buttons with the same parent exclude each other, so ticking one clears the other and
    // request() needs to look at optDetail alone.
    optMainLine->setChecked(true);

    cmdPrint = dialogButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    place(cmdPrint, 180, 2760, 2700, 615);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintRange::print);
    cmdNeverMind = dialogButton(this, QStringLiteral("cmdNeverMind"), QStringLiteral("&Cancel print"));
    place(cmdNeverMind, 3000, 2760, 2700, 615);
    connect(cmdNeverMind, &QPushButton::clicked, this, &QWidget::close);
    makeCancelButton(this, cmdNeverMind);

    qd::setTabOrder({dtpStartDate, dtpEndDate, chkAppointments, chkToDo, optMainLine, optDetail, chkNotCompleted,
                     cmdPrint, cmdNeverMind});
    centreOnScreen(this);
}

frmPrintRange* frmPrintRange::open(QWidget* owner, RangeSource source, Date first, Date last, RangeKinds kinds)
{
    // The owner and the source are used only to make a new window; one that is already open keeps
    // those it was made with.
    frmPrintRange* window = openWindow.open();
    if (!window)
        window = openWindow.hold(new frmPrintRange(owner, std::move(source)));
    // Only the dates and the two kinds are preset. In a window already open, the choice of main
    // line or detail and the open-only box stay as the user left them.
    window->preset(first, last, kinds);
    window->show();
    platform::bringToFront(*window);
    window->dtpStartDate->setFocus(Qt::OtherFocusReason);
    return window;
}

void frmPrintRange::preset(Date first, Date last, RangeKinds kinds)
{
    dtpStartDate->setDate(toQDate(first));
    dtpEndDate->setDate(toQDate(last));
    // Each box is ticked unless the other kind was asked for alone, so Both ticks the two of them.
    chkAppointments->setChecked(kinds != RangeKinds::ToDosOnly);
    chkToDo->setChecked(kinds != RangeKinds::AppointmentsOnly);
}

RangeRequest frmPrintRange::request() const
{
    RangeRequest request;
    request.first = toDate(dtpStartDate->date());
    request.last = toDate(dtpEndDate->date());
    request.appointments = chkAppointments->isChecked();
    request.toDos = chkToDo->isChecked();
    request.openOnly = chkNotCompleted->isChecked();
    request.details = optDetail->isChecked();
    return request;
}

void frmPrintRange::print()
{
    // The controls are read once, so the checks and the printing work from the same values.
    const RangeRequest wanted = request();
    if (!wanted.appointments && !wanted.toDos) {
        platform::dialogs().message(QStringLiteral("Must select Appointments, To Do List, or both"),
                                    QStringLiteral("Nothing to Print"));
        return;
    }
    // Whole days are compared and equal ones pass, so a single day can be listed.
    if (wanted.last.wholeDay() < wanted.first.wholeDay()) {
        platform::dialogs().message(QStringLiteral("End date cannot be earlier than start date"),
                                    QStringLiteral("Unable"));
        return;
    }
    // After a cancel or a failure the window stays open with its settings, ready for another try.
    if (printListing(wanted))
        close();
}

bool frmPrintRange::printListing(const RangeRequest& wanted)
{
    WaitCursor waiting;
    RangeEntries entries;
    // Everything is read before the printer is touched, so a calendar that cannot be read leaves
    // no half-made document.
    if (!calendar::tryOrTell([&] { entries = readRange(source_.calendar.file(), wanted); },
                             QStringLiteral("The entries of these dates could not be read from the calendar file:\n"),
                             QStringLiteral("Unable")))
        return false;

    const int total = int(entries.appointments.size() + entries.toDos.size());
    std::unique_ptr<QProgressDialog> progress;
    KeepGoing keepGoing;
    // This is the difference of the two days, not the number of days listed: days 1 through 32
    // differ by 31 and still print without a progress dialog, while 1 through 33 get one. In the
    // short case keepGoing stays empty and the listing is never interrupted.
    if (wanted.last.wholeDay() - wanted.first.wholeDay() > QuickRangeDays) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Printing the entries of these dates ..."),
                                                     QStringLiteral("&Cancel"), 0, total, this);
        progress->setObjectName(QStringLiteral("PrintProgress"));
        progress->setWindowTitle(windowTitle());
        // Nothing else may change the calendar or use the printer meanwhile.
        progress->setWindowModality(Qt::ApplicationModal);
        // Without this Qt holds the dialog back until it expects the work to take a few seconds.
        progress->setMinimumDuration(0);
        progress->setValue(0);
        // Setting the value of a modal progress dialog also lets Qt process events, which is how a
        // click on Cancel is noticed while the listing runs. The pointer is captured by reference,
        // so the dialog must live until PrintRangeListing has returned.
        keepGoing = [&progress](int done, int) {
            progress->setValue(done);
            return !progress->wasCanceled();
        };
    }
    const ListingOutcome outcome = PrintRangeListing(platform::printer(), source_.userName(), wanted, entries, keepGoing);
    // The dialog goes before any message is shown, as it would otherwise still be up and block the
    // other windows.
    progress.reset();
    // A cancelled listing is not reported as a failure, since the user stopped it; it still
    // returns false below, which keeps the window open.
    tellIfNotPrinted(outcome != ListingOutcome::NotPrinted, QStringLiteral("listing of these dates"));
    return outcome == ListingOutcome::Printed;
}

}  // namespace qd::printing
