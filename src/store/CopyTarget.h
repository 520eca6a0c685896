// Where a copy of a calendar may be written. A copy never replaces the open
// calendar, the blank template every new calendar is made from, or a
// calendar that another running Quillday has open; and while it is written
// no Quillday may open it half-way.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace qd::store {

inline const QString BlankTemplateName = QStringLiteral("QuilldayBlank.mdb");

// The blank template in the folder of the calendar at `databasePath`.
QString blankTemplateBeside(const QString& databasePath);

// Two paths name the same existing file (links resolved).
bool isSameFile(const QString& a, const QString& b);

// Another running program holds the lock of the calendar at `path` (this
// program's own open calendar counts too).
bool inUseByAnotherProgram(const QString& path);

class CopyTarget {
public:
    // Takes `targetPath`'s lock for the claim's life. Throws StoreError when
    // the target is the calendar at `openPath`, the blank template beside
    // it, or held by another program (Kind::Locked).
    CopyTarget(const QString& openPath, const QString& targetPath);
    // The same while no calendar is open (a restore at start-up): the blank
    // template is the one beside the target.
    explicit CopyTarget(const QString& targetPath);
    ~CopyTarget();
    CopyTarget(const CopyTarget&) = delete;
    CopyTarget& operator=(const CopyTarget&) = delete;

private:
    void refuseTemplateAndClaim(const QString& templatePath, const QString& targetPath);

    std::unique_ptr<QLockFile> lock_;
};

}  // namespace qd::store
