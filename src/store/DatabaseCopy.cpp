#include "store/DatabaseCopy.h"

#include "store/Database.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <SQLiteCpp/Backup.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qd::store {
namespace {

StoreError copyFailed(const QString& target, const QString& why)
{
    return StoreError(QStringLiteral("The copy \"%1\" could not be written: %2").arg(target, why));
}

// A temporary file in the target's folder, so the final rename stays on one
// file system and is atomic.
QString reserveTemporaryBeside(const QString& targetPath)
{
    const QFileInfo target(targetPath);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        throw copyFailed(targetPath, temporary.errorString());
    return temporary.fileName();
}

void checkIntegrity(const QString& path)
{
    SQLite::Database copy(path.toStdString(), SQLite::OPEN_READONLY);
    const std::string result = copy.execAndGet("PRAGMA integrity_check").getString();
    if (result != "ok")
        throw StoreError(QStringLiteral("the copy failed its integrity check (%1)").arg(QString::fromStdString(result)));
}

void replaceTarget(const QString& temporaryPath, const QString& targetPath)
{
    // rename(2) replaces an existing target atomically.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath).constData()) != 0)
        throw StoreError(QStringLiteral("it could not replace the target (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
}

// Runs `write` into a temporary file, checks it, then moves it into place.
template <class Write>
void copyVia(const QString& targetPath, Write write)
{
    const QString temporaryPath = reserveTemporaryBeside(targetPath);
    try {
        write(temporaryPath);
        checkIntegrity(temporaryPath);
        replaceTarget(temporaryPath, targetPath);
    } catch (const StoreError& e) {
        QFile::remove(temporaryPath);
        throw copyFailed(targetPath, e.message());
    } catch (const std::exception& e) {
        QFile::remove(temporaryPath);
        throw copyFailed(targetPath, QString::fromUtf8(e.what()));
    }
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a), second(b);
    return second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

}  // namespace

void copyOpenDatabase(Database& source, const QString& targetPath)
{
    if (sameFile(source.path(), targetPath))
        throw copyFailed(targetPath, QStringLiteral("it is the open database itself."));
    copyVia(targetPath, [&](const QString& temporaryPath) {
        SQLite::Database copy(temporaryPath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Backup backup(copy, source.sql());
        backup.executeStep(-1);
    });
}

void copyClosedFile(const QString& sourcePath, const QString& targetPath)
{
    if (sameFile(sourcePath, targetPath))
        throw copyFailed(targetPath, QStringLiteral("it is the source file itself."));
    copyVia(targetPath, [&](const QString& temporaryPath) {
        QFile::remove(temporaryPath);
        QFile source(sourcePath);
        if (!source.copy(temporaryPath))
            throw StoreError(source.errorString());
    });
}

}  // namespace qd::store
