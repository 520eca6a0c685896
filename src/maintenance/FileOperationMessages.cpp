/*
 * Builds the file dialogs' requests, interprets their answers and shows failures under one lead
 * and title. A caller must give calendarFileRequest() and chosenPath() the same preset, because
 * the second recognises a cancelled dialog by that name coming back.
 */
#include "maintenance/FileOperationMessages.h"

#include "calendar/StoreRefusal.h"
#include "platform/Services.h"

#include <QDir>

namespace qd::maintenance {
namespace {

const QString FileErrorLead = QStringLiteral("File Error\n\n");
const QString FileErrorTitle = QStringLiteral("Operation Failed");

}  // namespace

platform::FileDialogRequest calendarFileRequest(const QString& title, int flags, const QString& preset,
                                                const QString& initialFolder)
{
    return {title, flags, initialFolder, QStringLiteral(".mdb"), preset, QStringLiteral("Database files (*.mdb)|*.mdb")};
}

QString chosenPath(const QString& answer, const QString& preset)
{
    // With the preset "QuilldayArchive.mdb", that bare name counts as cancelled, while the same
    // name with a folder before it is a choice.
    return answer.isEmpty() || answer == preset ? QString() : answer;
}

QString copiesFolder()
{
    return QDir::homePath();
}

void reportFileError(const QString& reason)
{
    platform::dialogs().message(FileErrorLead + reason, FileErrorTitle, platform::Buttons::OK,
                                platform::Icon::Exclamation);
}

bool fileOperationDone(const std::function<void()>& operation)
{
    return calendar::tryOrTell(operation, FileErrorLead, FileErrorTitle);
}

}  // namespace qd::maintenance
