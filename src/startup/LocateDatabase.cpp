/*
 * Turns a start-up path into an open calendar, or null once the user has been told or has given
 * up. LocateDatabase tries the given file through openUsable, and if that yields nothing it shows
 * frmDBNotFound and hands the stored choice to followChoice, which runs the file dialogs and ends
 * in openUsable again. The path under work lives in vars().DatabasePath throughout, so it changes
 * as the user picks, not just on success.
 */
#include "startup/LocateDatabase.h"

#include "platform/Services.h"
#include "shared/ProgramVariables.h"
#include "startup/frmDBNotFound.h"
#include "store/Database.h"
#include "store/BackUp.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace qd::startup {
namespace {

// These numbers must match those the buttons of frmDBNotFound store in vars().DbNotFoundChoice;
// the two lists are tied by value alone.
enum Choice : Byte { Restore = 1, Locate = 2 };  // 3 is Quit

// Serves twice: as the name the file dialogs start with and as the mark of a cancelled dialog, so
// both uses must keep the same text.
const QString PresetName = QStringLiteral("Quillday.mdb");

platform::FileDialogRequest databaseRequest(const QString& title, int flags)
{
    return {title, flags, {}, QStringLiteral(".mdb"), PresetName, QStringLiteral("Database files (*.mdb)|*.mdb")};
}

void tellRefused(const store::StoreError& e)
{
    platform::dialogs().message(e.message(), QStringLiteral("Cannot open database"), platform::Buttons::OK,
                                platform::Icon::Exclamation);
}

// A file that is there but is no calendar of ours (a text file, a Windows
// Access file, a damaged calendar) is explained and treated as missing.
// A calendar another program holds is offered again until it is free or the
// user gives up.
std::unique_ptr<store::Database> openUsable(const QString& path)
{
    // Leaves by a return: an open calendar, a refusal other than Locked, or an answer other than
    // Yes to trying again.
    for (;;) {
        try {
            auto db = store::Database::open(path);
            // The store's own form of the path replaces the one asked for, and not before the file
            // has opened.
            vars().DatabasePath = db->path();
            return db;
        } catch (const store::StoreError& e) {
            if (e.kind() != store::StoreError::Kind::Locked) {
                tellRefused(e);
                return nullptr;
            }
            if (platform::dialogs().message(e.message() + QStringLiteral("\n\nTry again?"),
                                            QStringLiteral("Calendar in use"), platform::Buttons::YesNo,
                                            platform::Icon::Exclamation)
                != platform::Answer::Yes)
                return nullptr;
        }
    }
}

// A back-up to be restored is only read.
bool usableBackUp(const QString& path)
{
    // Any exception that is not a StoreError passes through to the catch in LocateDatabase.
    try {
        store::Database::verify(path);
        return true;
    } catch (const store::StoreError& e) {
        tellRefused(e);
        return false;
    }
}

// A cancelled dialog hands back its preset, which has no folder.
bool picked(const QString& name)
{
    // The whole text is compared, so a bare "Quillday.mdb" counts as cancelled while
    // "/home/me/Quillday.mdb" is a pick. isFile() also turns down folders and names that do not
    // exist.
    return !name.isEmpty() && name != PresetName && QFileInfo(name).isFile();
}

std::unique_ptr<store::Database> followChoice(Byte choice)
{
    using namespace platform::fileflags;
    // A reference, not a copy: the assignments to path below change the program-wide variable, and
    // a cancelled dialog leaves its preset there.
    QString& path = vars().DatabasePath;
    path = platform::fileDialogs().open(databaseRequest(choice == Locate
                                                            ? QStringLiteral("Please select Quillday database location")
                                                            : QStringLiteral("Restore from where?"),
                                                        FileMustExist | HideReadOnly));
    if (!picked(path))
        return nullptr;
    if (choice == Restore) {
        // Checked before a target is asked for, so an unusable back-up ends the restore with
        // nothing written.
        if (!usableBackUp(path))
            return nullptr;
        const QString target = platform::fileDialogs().save(
            databaseRequest(QStringLiteral("Select location to restore to"), OverwritePrompt | HideReadOnly));
        if (!target.isEmpty() && target != PresetName) {
            try {
                store::restoreBackUp(path, target);
            } catch (const store::StoreError& e) {
                // Written over, a calendar open in another Quillday would
                // lose that program's later edits.
                if (e.kind() != store::StoreError::Kind::Locked)
                    throw;
                platform::dialogs().message(QStringLiteral("File Error\n\n") + e.message(),
                                            QStringLiteral("Operation Failed"), platform::Buttons::OK,
                                            platform::Icon::Exclamation);
                return nullptr;
            }
            // From here path names the restored copy, so the calendar opened below is that copy
            // and the back-up stays as it was. Without a target, path still names the back-up,
            // which is then opened where it lies.
            path = target;
        } else {
            platform::dialogs().message(QStringLiteral("Cannot restore, will use '") + path + QStringLiteral("'."),
                                        QStringLiteral("Invalid path"));
        }
    }
    return openUsable(path);
}

}  // namespace

std::unique_ptr<store::Database> LocateDatabase(const QString& location, QWidget* owner, bool refused)
{
    vars().DatabasePath = location;
    try {
        const QFileInfo file(location);
        // With refused set, the file is not tried again, though isFile() still decides the wording
        // of the window below.
        if (file.isFile() && !refused)
            if (auto db = openUsable(file.absoluteFilePath()))
                return db;
        // Returns once the window has closed, so the choice can be read on the next line.
        frmDBNotFound::ask(owner, file.isFile());
        const Byte choice = vars().DbNotFoundChoice;
        if (choice == Restore || choice == Locate)
            return followChoice(choice);
        return nullptr;
    } catch (const std::exception&) {
        // Takes what the inner handlers let through, such as a failed restore that was not Locked,
        // so the caller gets null rather than an exception.
        platform::dialogs().message(QStringLiteral("File Error"), QStringLiteral("Operation Failed"),
                                    platform::Buttons::OK, platform::Icon::Exclamation);
        return nullptr;
    }
}

}  // namespace qd::startup
