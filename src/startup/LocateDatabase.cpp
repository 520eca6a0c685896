#include "startup/LocateDatabase.h"

#include "platform/Services.h"
#include "shared/ProgramVariables.h"
#include "startup/frmDBNotFound.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace qd::startup {
namespace {

enum Choice : Byte { Restore = 1, Locate = 2 };  // 3 is Quit

const QString PresetName = QStringLiteral("Quillday.mdb");

platform::FileDialogRequest databaseRequest(const QString& title, int flags)
{
    return {title, flags, {}, QStringLiteral(".mdb"), PresetName, QStringLiteral("Database files (*.mdb)|*.mdb")};
}

// A file that is there but is no calendar of ours (a text file, a Windows
// Access file, a damaged calendar) is explained and treated as missing.
bool usable(const QString& path)
{
    try {
        store::Database::verify(path);
        return true;
    } catch (const store::StoreError& e) {
        platform::dialogs().message(e.message(), QStringLiteral("Cannot open database"), platform::Buttons::OK,
                                    platform::Icon::Exclamation);
        return false;
    }
}

// A cancelled dialog hands back its preset, which has no folder.
bool picked(const QString& name)
{
    return !name.isEmpty() && name != PresetName && QFileInfo(name).isFile() && usable(name);
}

bool followChoice(Byte choice)
{
    using namespace platform::fileflags;
    QString& path = vars().DatabasePath;
    path = platform::fileDialogs().open(databaseRequest(choice == Locate
                                                            ? QStringLiteral("Please select Quillday database location")
                                                            : QStringLiteral("Restore from where?"),
                                                        FileMustExist | HideReadOnly));
    if (!picked(path))
        return false;
    if (choice == Restore) {
        const QString target = platform::fileDialogs().save(
            databaseRequest(QStringLiteral("Select location to restore to"), OverwritePrompt | HideReadOnly));
        if (!target.isEmpty() && target != PresetName) {
            store::copyClosedFile(path, target);
            path = target;
        } else {
            platform::dialogs().message(QStringLiteral("Cannot restore, will use '") + path + QStringLiteral("'."),
                                        QStringLiteral("Invalid path"));
        }
    }
    return true;
}

}  // namespace

bool LocateDatabase(const QString& location, QWidget* owner)
{
    vars().DatabasePath = location;
    try {
        const QFileInfo file(location);
        if (file.isFile() && usable(file.absoluteFilePath())) {
            vars().DatabasePath = file.absoluteFilePath();
            return true;
        }
        frmDBNotFound::ask(owner, file.isFile());
        const Byte choice = vars().DbNotFoundChoice;
        return (choice == Restore || choice == Locate) && followChoice(choice);
    } catch (const std::exception&) {
        platform::dialogs().message(QStringLiteral("File Error"), QStringLiteral("Operation Failed"),
                                    platform::Buttons::OK, platform::Icon::Exclamation);
        return false;
    }
}

}  // namespace qd::startup
