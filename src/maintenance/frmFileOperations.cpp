// The file window's commands on files: back-up, change of calendar, new
// blank calendar, the user name, the archive and quitting.
#include "maintenance/frmFile.h"

#include "dayview/SettingsSaving.h"
#include "maintenance/FileOperationMessages.h"
#include "maintenance/frmArchive.h"
#include "platform/Services.h"
#include "shared/ProgramVariables.h"
#include "shared/WaitCursor.h"
#include "store/BackUp.h"
#include "store/CopyTarget.h"
#include "store/Database.h"
#include "store/NewBlankCalendar.h"
#include "store/SettingsHolder.h"

#include <QFileInfo>

namespace qd::maintenance {
namespace {

using namespace platform::fileflags;

// Serves both as the name offered in the file dialogs and as the name handed to chosenPath.
const QString CalendarName = QStringLiteral("Quillday.mdb");

}  // namespace

// Each way through ends with this window closed: cancelled, failed or done. Only a finished copy
// brings the success message.
void frmFile::backUp()
{
    const QString target = chosenPath(
        platform::fileDialogs().save(calendarFileRequest(QStringLiteral("Select where to write backup file"),
                                                         OverwritePrompt | HideReadOnly, CalendarName, copiesFolder())),
        CalendarName);
    if (target.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Backup not completed"), QStringLiteral("Cancelled"),
                                    platform::Buttons::OK, platform::Icon::Exclamation);
    } else {
        // The WaitCursor lives inside the lambda, so it has ended before the message box below
        // waits for the user.
        const bool done = fileOperationDone([&] {
            const WaitCursor waiting;
            store::backUpCalendar(calendar_.file(), target);
        });
        if (!done) {
            close();
            return;
        }
        platform::dialogs().message(QStringLiteral("Backup completed"), QStringLiteral("Success"));
    }
    close();
}

// The order matters: confirm, choose, check that the file exists, check that it is a calendar,
// check that no other program has it open. Until all of that has passed, a return leaves this
// window and the current calendar as they were.
void frmFile::changeDatabase()
{
    if (platform::dialogs().message(QStringLiteral("You are currently using\n") + vars().DatabasePath
                                        + QStringLiteral("\nDo you want to use a different copy of 'Quillday.mdb' ?"),
                                    QStringLiteral("Verify change database"), platform::Buttons::YesNoCancel)
        != platform::Answer::Yes)
        return;
    const QString chosen = chosenPath(
        platform::fileDialogs().open(calendarFileRequest(QStringLiteral("Open the new database"),
                                                         FileMustExist | HideReadOnly, CalendarName)),
        CalendarName);
    // Covers an empty path, a folder and a file that does not exist, whatever the dialog let
    // through.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) {
        platform::dialogs().message(QStringLiteral("File not found"), QStringLiteral("Unable"));
        return;
    }
    // Nothing closes before the chosen file is known to be a calendar.
    if (!fileOperationDone([&] { store::Database::verify(chosen); }))
        return;
    // The in-use test is left out when the user picks the calendar that is already current.
    if (!store::isSameFile(chosen, vars().DatabasePath) && store::inUseByAnotherProgram(chosen)) {
        reportFileError(QStringLiteral("The Quillday calendar \"%1\" is open in another running Quillday. Close it "
                                       "there, then try again.").arg(chosen));
        return;
    }
    // Closing first also saves a scroll bar change still waiting, through closeEvent, before the
    // listener moves on to the other calendar. The object itself lives until deleteLater runs, so
    // the emit is still valid.
    close();
    emit calendarChosen(QFileInfo(chosen).absoluteFilePath());
}

// Makes the new file without switching to it: calendarChosen is not emitted and the window stays
// open. The user is asked for the blank template only when none lies beside the current database.
void frmFile::newDatabase()
{
    QString blankTemplate = store::blankTemplateBeside(vars().DatabasePath);
    if (!QFileInfo(blankTemplate).isFile()) {
        blankTemplate = chosenPath(platform::fileDialogs().open(calendarFileRequest(
                                       QStringLiteral("Please select blank Quillday database location"),
                                       FileMustExist | HideReadOnly, store::BlankTemplateName)),
                                   store::BlankTemplateName);
        if (blankTemplate.isEmpty() || !QFileInfo(blankTemplate).isFile()) {
            platform::dialogs().message(QStringLiteral("No blank created"), QStringLiteral("Operation failed"));
            return;
        }
    }
    const QString target = chosenPath(
        platform::fileDialogs().save(calendarFileRequest(QStringLiteral("Select location to put new blank database"),
                                                         OverwritePrompt | HideReadOnly, CalendarName)),
        CalendarName);
    // An empty target ends the command before anything is written.
    if (target.isEmpty()) {
        platform::dialogs().message(QStringLiteral("No blank created"), QStringLiteral("Operation failed"));
        return;
    }
    const bool done = fileOperationDone([&] {
        const WaitCursor waiting;
        store::createBlankCalendar(calendar_.file(), blankTemplate, target);
    });
    if (!done)
        return;
    platform::dialogs().message(QStringLiteral("New blank Quillday database created"), QStringLiteral("Success!"));
}

// The title is built afresh from the settings row, never patched: the old
// name may be empty, or part of a date or a holiday name.
void frmFile::changeUserName()
{
    const std::optional<QString> name = platform::dialogs().input(
        QStringLiteral("Type Desired User Name"), QStringLiteral("Change User Name"), settings_.current().UserName);
    // Leaving the prompt without a name, or with an empty one, ends quietly; refusing the second
    // question is answered with a message.
    if (!name || name->isEmpty())
        return;
    if (platform::dialogs().message(QStringLiteral("Change user name to: '") + *name + QStringLiteral("'?"),
                                    QStringLiteral("Verify change"), platform::Buttons::YesNo)
        != platform::Answer::Yes) {
        platform::dialogs().message(QStringLiteral("Name change cancelled"), ProgramTitle);
        return;
    }
    // Changes one field in a copy of the current settings, so that saving leaves the others as
    // they are.
    store::Settings changed = settings_.current();
    changed.UserName = *name;
    dayview::saveSettings(settings_, changed);
}

void frmFile::archive()
{
    // The window stays open when nothing was archived and deleted, so the user can try again or
    // choose another command.
    if (frmArchive::archive(calendar_, this))
        close();
}

void frmFile::quit()
{
    if (platform::dialogs().message(QStringLiteral("Do you want to quit Quillday?"), QStringLiteral("Confirm Quit"),
                                    platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // Closing before the signal lets closeEvent save a waiting scroll bar change while the program
    // is still running.
    close();
    emit quitConfirmed();
}

}  // namespace qd::maintenance
