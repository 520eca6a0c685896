/*
 * Moves old entries out of the open calendar into an archive file the user picks. The path is
 * chosen and a full copy written there before the window opens; the window then asks for a cut-off
 * date, writes the archive, asks again and deletes. Both long steps go through runStep(), which
 * reports failure or cancelling and lets proceed() stop. The flag completed_ carries the outcome
 * back to archive().
 */
#include "maintenance/frmArchive.h"

#include "maintenance/FileOperationMessages.h"
#include "maintenance/LongWorkProgress.h"
#include "platform/ModalResult.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/DatePicker.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WaitCursor.h"
#include "shared/WidgetLook.h"
#include "store/Archive.h"
#include "store/BackUp.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>

namespace qd::maintenance {
namespace {

const QString ArchiveName = QStringLiteral("QuilldayArchive.mdb");

void tellNotCompleted()
{
    platform::dialogs().message(QStringLiteral("Archive not completed"), QStringLiteral("Cancelled"),
                                platform::Buttons::OK, platform::Icon::Exclamation);
}

}  // namespace

// Gives true only when the window has gone through both writing and deleting. A cancelled file
// dialog or a failed copy ends it before any window is made, so a place that cannot be written
// shows up before the user picks a date.
bool frmArchive::archive(const store::OpenCalendar& calendar, QWidget* owner)
{
    using namespace platform::fileflags;
    const QString archivePath = chosenPath(
        platform::fileDialogs().save(calendarFileRequest(QStringLiteral("Select where to write archive file"),
                                                         OverwritePrompt | HideReadOnly, ArchiveName, copiesFolder())),
        ArchiveName);
    if (archivePath.isEmpty()) {
        tellNotCompleted();
        return false;
    }
    const bool copied = fileOperationDone([&] {
        // Its scope is the copy alone: an exception unwinds it before the failure is reported.
        const WaitCursor waiting;
        store::backUpCalendar(calendar.file(), archivePath);
    });
    if (!copied)
        return false;
    return platform::modalResult(
        new frmArchive(calendar, archivePath, owner), [](frmArchive& window) { return window.completed_; }, false);
}

frmArchive::frmArchive(store::OpenCalendar calendar, QString archivePath, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      calendar_(std::move(calendar)), ArchivePath(std::move(archivePath))
{
    setObjectName(QStringLiteral("frmArchive"));
    // Closing frees the window, which archive() makes with a plain new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Archive and Delete"));
    setFixedSize(pxSize(3990, 2325));

    Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Archive and delete data older than what date?"));
    place(Frame1, 120, 60, 3750, 735);
    DTPicker1 = datePicker(Frame1, QStringLiteral("DTPicker1"), QStringLiteral("MMMM dd, yyyy"));
    place(DTPicker1, 240, 300, 3270, 330);
    // The first proposal is 1 January of the displayed year: with a day in March 2027 on display,
    // 1 January 2027, so that earlier years go.
    DTPicker1->setDate(toQDate(Date::fromYmd(vars().DisplayDate.year(), 1, 1)));

    cmdProceed = dialogButton(this, QStringLiteral("cmdProceed"), QStringLiteral("&Proceed with archive and delete operation"));
    place(cmdProceed, 120, 915, 3750, 555);
    cmdNeverMind = dialogButton(this, QStringLiteral("cmdNeverMind"), QStringLiteral("&Never Mind"));
    place(cmdNeverMind, 120, 1590, 3750, 495);
    connect(cmdProceed, &QPushButton::clicked, this, &frmArchive::proceed);
    connect(cmdNeverMind, &QPushButton::clicked, this, &QWidget::close);

    qd::setTabOrder({DTPicker1, cmdProceed, cmdNeverMind});
    DTPicker1->setFocus();
    makeCancelButton(this, cmdNeverMind);
    centreOnScreen(this);
}

// Runs one step of the work and gives true only when it finished. A refusal by the file is
// reported inside fileOperationDone(); a Cancelled that comes out of it is caught here and told as
// "Archive not completed".
template <class Step>
bool frmArchive::runStep(const QString& label, Step step)
{
    try {
        return fileOperationDone([&] {
            // The callback handed to the step points into this object, so the object must outlive
            // the step. Being local to the operation, it also takes its progress box away before a
            // failure is reported.
            LongWorkProgress progress(label, this);
            step(progress.keepGoing());
        });
    } catch (const store::Cancelled&) {
        tellNotCompleted();
    }
    return false;
}

// The archive is written afresh at every Proceed, so a second Proceed with
// a later date loses nothing; the open calendar loses its old entries only
// once the archive is seen to hold them.
void frmArchive::proceed()
{
    // Read once, so that both questions, the writing and the deleting all use the same date.
    const Date cutOff = toDate(DTPicker1->date());
    if (platform::dialogs().message(QStringLiteral("Archive to selected file location and delete from current database\n"
                                                   "all data older than: ")
                                        + Format(cutOff, u"mmmm dd, yyyy ?"),
                                    QStringLiteral("Confirm!"), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // Writing must come before deleting. If it fails or is cancelled, nothing has been deleted yet
    // and the window stays open for another try.
    if (!runStep(QStringLiteral("Writing the archive..."), [&](const store::KeepGoing& keepGoing) {
            store::writeArchive(calendar_.file(), ArchivePath, cutOff, keepGoing);
        }))
        return;
    // Answering No here keeps the archive just written and leaves the entries in the calendar too;
    // completed_ stays false.
    if (platform::dialogs().message(QStringLiteral("Data older than \n") + Format(cutOff, u"mmmm dd, yyyy")
                                        + QStringLiteral("\nhas been archived to\n") + ArchivePath
                                        + QStringLiteral("\nConfirm delete this data from\n") + vars().DatabasePath
                                        + QStringLiteral(" ?"),
                                    QStringLiteral("Confirm!"), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    if (!runStep(QStringLiteral("Deleting the archived entries..."), [&](const store::KeepGoing& keepGoing) {
            store::deleteArchivedEntries(calendar_.file(), ArchivePath, cutOff, keepGoing);
        }))
        return;
    platform::dialogs().message(QStringLiteral("Operation completed successfully"), QStringLiteral("Archive and delete"));
    vars().DataArchived = true;
    // Set before close(), because archive() takes its result from this flag once the window ends.
    completed_ = true;
    close();
}

}  // namespace qd::maintenance
