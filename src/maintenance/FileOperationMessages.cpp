#include "maintenance/FileOperationMessages.h"

#include "platform/Services.h"
#include "store/StoreError.h"

#include <QDir>

namespace qd::maintenance {

platform::FileDialogRequest calendarFileRequest(const QString& title, int flags, const QString& preset,
                                                const QString& initialFolder)
{
    return {title, flags, initialFolder, QStringLiteral(".mdb"), preset, QStringLiteral("Database files (*.mdb)|*.mdb")};
}

QString chosenPath(const QString& answer, const QString& preset)
{
    return answer.isEmpty() || answer == preset ? QString() : answer;
}

QString copiesFolder()
{
    return QDir::homePath();
}

void reportFileError(const QString& reason)
{
    platform::dialogs().message(QStringLiteral("File Error\n\n") + reason, QStringLiteral("Operation Failed"),
                                platform::Buttons::OK, platform::Icon::Exclamation);
}

void reportFileError(const store::StoreError& failure)
{
    reportFileError(failure.message());
}

}  // namespace qd::maintenance
