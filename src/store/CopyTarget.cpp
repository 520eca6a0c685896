/*
 * Guards the file a copy is about to replace: a CopyTarget checks the path, takes its calendar
 * lock and keeps it until destroyed, so the object must outlive the copy. The identity checks run
 * before the lock is tried, so the open calendar is refused as such and not as one open elsewhere.
 */
#include "store/CopyTarget.h"

#include "store/CalendarLock.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QLockFile>

namespace qd::store {

QString blankTemplateBeside(const QString& databasePath)
{
    return QFileInfo(databasePath).absolutePath() + QLatin1Char('/') + BlankTemplateName;
}

bool isSameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a), second(b);
    // Both must exist: canonicalFilePath is empty for a missing file, so two different missing
    // paths would compare equal.
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

bool inUseByAnotherProgram(const QString& path)
{
    const auto lock = calendarLock(path);
    // A lock won here is let go on return. Failing for another reason, such as a folder that
    // cannot be written to, does not count as in use.
    return !takeCalendarLock(*lock) && lock->error() == QLockFile::LockFailedError;
}

CopyTarget::CopyTarget(const QString& openPath, const QString& targetPath)
{
    if (isSameFile(openPath, targetPath))
        throw StoreError(QStringLiteral("\"%1\" is the Quillday calendar you have open; it cannot be written over. "
                                        "Choose another file.").arg(targetPath));
    refuseTemplateAndClaim(blankTemplateBeside(openPath), targetPath);
}

CopyTarget::CopyTarget(const QString& targetPath)
{
    refuseTemplateAndClaim(blankTemplateBeside(targetPath), targetPath);
}

void CopyTarget::refuseTemplateAndClaim(const QString& templatePath, const QString& targetPath)
{
    const QString quotedTarget = QStringLiteral("\"%1\"").arg(targetPath);
    if (isSameFile(templatePath, targetPath))
        throw StoreError(QStringLiteral("%1 is the blank template every new Quillday calendar is made from; it "
                                        "cannot be written over. Choose another file.").arg(quotedTarget));
    auto lock = calendarLock(targetPath);
    if (!takeCalendarLock(*lock)) {
        if (lock->error() == QLockFile::LockFailedError)
            throw StoreError(QStringLiteral("%1 is open in another running Quillday; it cannot be written over. "
                                            "Close it there, or choose another file.").arg(quotedTarget),
                             StoreError::Kind::Locked);
        throw StoreError(QStringLiteral("The folder of %1 cannot be written to.").arg(quotedTarget),
                         StoreError::Kind::ReadOnly);
    }
    // Reached only with the lock taken; a refusal above throws and leaves nothing claimed.
    lock_ = std::move(lock);
}

// Defined here because the header only declares QLockFile, and deleting it needs the full type.
CopyTarget::~CopyTarget() = default;

}  // namespace qd::store
