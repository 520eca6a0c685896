// What the file and archive windows share: the requests for their file
// dialogs and the report of a file operation that failed.
#pragma once

#include "platform/FileDialogs.h"

#include <QString>

#include <functional>

namespace qd::maintenance {

// The program's own title, for message boxes that name no other.
inline const QString ProgramTitle = QStringLiteral("Quillday");

// A calendar file dialog with `preset` as its name: a cancelled dialog
// hands the preset back, bare of any folder.
platform::FileDialogRequest calendarFileRequest(const QString& title, int flags, const QString& preset,
                                                const QString& initialFolder = {});

// The chosen path, or empty when the dialog was cancelled.
QString chosenPath(const QString& answer, const QString& preset);

// Where back-ups and archives are offered first (a floppy drive on the
// program's first platform).
QString copiesFolder();

// "File Error" / "Operation Failed", with the reason below.
void reportFileError(const QString& reason);
// Runs a file operation; false when the calendar file refused it, after
// reporting the file's reason as above.
bool fileOperationDone(const std::function<void()>& operation);

}  // namespace qd::maintenance
