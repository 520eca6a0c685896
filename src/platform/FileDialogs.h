// Open and save dialogs for calendar files.
#pragma once

#include <QString>

namespace qd::platform {

namespace fileflags {
constexpr int OverwritePrompt = 0x2;   // ask before replacing a file (save)
constexpr int HideReadOnly = 0x4;
constexpr int FileMustExist = 0x1000;  // only existing files (open)
}  // namespace fileflags

struct FileDialogRequest {
    QString title;
    int flags = 0;
    QString initialFolder;     // empty: the dialog's own choice
    QString defaultExtension;  // ".mdb"
    QString fileName;          // preset name
    QString filter;            // "Database files (*.mdb)|*.mdb"
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file's full path; on cancel the preset name as it was given.
    virtual QString open(const FileDialogRequest& request) = 0;
    virtual QString save(const FileDialogRequest& request) = 0;
};

}  // namespace qd::platform
