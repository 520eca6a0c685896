/*
 * Shows an open or save dialog over the active window and waits for the user's answer. Both public
 * methods go through run, which turns the request's filter, flags and extension into Qt settings
 * and gives back an absolute path, or the request's own file name on cancel.
 */
#include "platform/qt/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace qd::platform {
namespace {

// "Database files (*.mdb)|*.mdb" lists description|pattern pairs; Qt wants
// only the descriptions, which carry their patterns, separated by ";;".
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList descriptions;
    // Steps over the patterns: "Text (*.txt)|*.txt|All (*)|*" becomes "Text (*.txt);;All (*)".
    for (qsizetype i = 0; i < parts.size(); i += 2)
        descriptions << parts[i];
    return descriptions.join(QStringLiteral(";;"));
}

QString run(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialFolder, qtFilter(request.filter));
    dialog.setAcceptMode(mode);
    // Saving takes AnyFile whatever the flags, since the file named need not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && (request.flags & fileflags::FileMustExist)
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & fileflags::OverwritePrompt));
    QString suffix = request.defaultExtension;
    // Drops one leading dot, so ".mdb" and "mdb" both give the suffix "mdb".
    dialog.setDefaultSuffix(suffix.remove(0, suffix.startsWith(u'.') ? 1 : 0));
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return request.fileName;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

}  // namespace

QString QtFileDialogs::open(const FileDialogRequest& request)
{
    return run(request, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::save(const FileDialogRequest& request)
{
    return run(request, QFileDialog::AcceptSave);
}

}  // namespace qd::platform
