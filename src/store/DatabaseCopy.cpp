#include "store/DatabaseCopy.h"

#include "store/Connection.h"
#include "store/CopyTarget.h"
#include "store/Database.h"
#include "store/ProgressWatch.h"
#include "store/StoreError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qd::store {
namespace {

StoreError copyFailed(const QString& target, const QString& why)
{
    return StoreError(QStringLiteral("The copy \"%1\" could not be written: %2").arg(target, why));
}

const QString JournalSuffix = QStringLiteral("-journal");
// Only temporaries of calendar files are looked for: other hidden files
// beside them are not ours.
const QString CalendarSuffix = QStringLiteral(".mdb");

// Pages the online backup copies between two questions whether to go on
// (4 MB of a file with 4 KB pages).
constexpr int PagesPerStep = 1024;

// A copy left half-written this long ago belongs to no copy still running.
constexpr int StaleAfterSeconds = 60;

// The name pattern of our temporaries beside `targetPath`.
QString temporaryPattern(const QFileInfo& target)
{
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".??????");
}

// The calendar file a temporary named by temporaryPattern() was to become.
QString targetOfTemporary(QString temporaryName)
{
    if (temporaryName.endsWith(JournalSuffix))
        temporaryName.chop(JournalSuffix.size());
    return temporaryName.mid(1, temporaryName.size() - 1 - 7);
}

// A save cut short leaves a journal beside its file, and the next connection
// that may write applies it. Roll it back now, while the journal still sits
// beside the file it belongs to; a journal nothing can apply is dropped.
void settleJournal(const QString& path)
{
    if (!QFileInfo::exists(path + JournalSuffix))
        return;
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.execAndGet("PRAGMA schema_version");
    } catch (const SQLite::Exception&) {
        QFile::remove(path + JournalSuffix);
    }
}

// A temporary file in the target's folder, so the final rename stays on one
// file system and is atomic.
QString reserveTemporaryBeside(const QString& targetPath)
{
    const QFileInfo target(targetPath);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));  // matches temporaryPattern()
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
    // The old target's journal must not outlive it: beside the new file it
    // would be applied to it and break it.
    settleJournal(targetPath);
    // rename(2) replaces an existing target atomically.
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath).constData()) != 0)
        throw StoreError(QStringLiteral("it could not replace the target (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
}

void removeFileAndJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + JournalSuffix);
}

QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The old target stays until the new copy is complete, so the copy needs its
// whole size free beside it. Saying so before writing anything tells the user
// what to free, where a disk filling half way would only say it is full.
void ensureRoomFor(const QString& targetPath, qint64 neededBytes)
{
    const QString folder = QFileInfo(targetPath).absolutePath();
    const QStorageInfo disk(folder);
    if (!disk.isValid() || !disk.isReady())
        return;
    const qint64 available = disk.bytesAvailable();
    if (available < neededBytes)
        throw StoreError(QStringLiteral("The copy \"%1\" could not be written: the disk holding \"%2\" has %3 free, "
                                        "and the copy needs about %4. Free some space there, or choose another place.")
                             .arg(targetPath, folder, sizeText(available), sizeText(neededBytes)),
                         StoreError::Kind::DiskFull);
}

qint64 fileAndJournalSize(const QString& path)
{
    return QFileInfo(path).size() + QFileInfo(path + JournalSuffix).size();
}

// Runs `write` into a temporary file, checks it, then moves it into place.
// The copy is readable by whom the source is: the temporary file starts
// private to its owner.
template <class Write>
void copyVia(const QString& sourcePath, const QString& targetPath, Write write)
{
    removeLeftoverCopies(QFileInfo(targetPath).absolutePath());
    ensureRoomFor(targetPath, fileAndJournalSize(sourcePath));
    const QString temporaryPath = reserveTemporaryBeside(targetPath);
    try {
        write(temporaryPath);
        checkIntegrity(temporaryPath);
        QFile::setPermissions(temporaryPath, QFileInfo(sourcePath).permissions());
        replaceTarget(temporaryPath, targetPath);
    } catch (const StoreError& e) {
        removeFileAndJournal(temporaryPath);
        throw copyFailed(targetPath, e.message());
    } catch (const std::exception& e) {
        removeFileAndJournal(temporaryPath);
        throw copyFailed(targetPath, QString::fromUtf8(e.what()));
    } catch (const Cancelled&) {
        removeFileAndJournal(temporaryPath);
        throw;
    }
}

}  // namespace

void copyOpenDatabase(Database& source, const QString& targetPath)
{
    copyOpenDatabase(source, targetPath, {}, {});
}

void copyOpenDatabase(Database& source, const QString& targetPath, const CopyAdjustment& adjust,
                      const KeepGoing& keepGoing)
{
    if (isSameFile(source.path(), targetPath))
        throw copyFailed(targetPath, QStringLiteral("it is the open database itself."));
    copyVia(source.path(), targetPath, [&](const QString& temporaryPath) {
        SQLite::Database copy(temporaryPath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        {
            ProgressWatch watch(copy, keepGoing);
            SQLite::Backup backup(copy, Connection::of(source));
            int step = SQLITE_OK;
            while ((step = backup.executeStep(PagesPerStep)) == SQLITE_OK)
                watch.check();
            if (step != SQLITE_DONE)
                throw StoreError(QStringLiteral("another program is writing to the open database"),
                                 StoreError::Kind::Locked);
            watch.check();
        }
        if (adjust) {
            // A change that fails takes the whole temporary with it, so it
            // needs no journal, and the copy needs no room beyond its size.
            copy.exec("PRAGMA journal_mode = OFF");
            adjust(copy, keepGoing);
        }
    });
}

void copyClosedFile(const QString& sourcePath, const QString& targetPath)
{
    if (isSameFile(sourcePath, targetPath))
        throw copyFailed(targetPath, QStringLiteral("it is the source file itself."));
    copyVia(sourcePath, targetPath, [&](const QString& temporaryPath) {
        QFile::remove(temporaryPath);
        QFile source(sourcePath);
        if (!source.copy(temporaryPath))
            throw StoreError(source.errorString());
        // A save cut short in the source travels with it and is rolled back
        // in the copy; the source itself is left as it is.
        if (QFileInfo::exists(sourcePath + JournalSuffix)) {
            if (!QFile::copy(sourcePath + JournalSuffix, temporaryPath + JournalSuffix))
                throw StoreError(QStringLiteral("the journal beside the source could not be copied"));
            settleJournal(temporaryPath);
        }
    });
}

void removeLeftoverCopies(const QString& folderPath, const QString& openCalendar)
{
    const QDir folder(folderPath);
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-StaleAfterSeconds);
    const QString pattern = temporaryPattern(QFileInfo(QStringLiteral("*") + CalendarSuffix));
    const QFileInfoList temporaries =
        folder.entryInfoList({pattern, pattern + JournalSuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& temporary : temporaries) {
        const QString target = folder.filePath(targetOfTemporary(temporary.fileName()));
        // A copy onto a target holds the target's lock while it writes: with
        // no lock held, nothing writes the temporary any more. Nothing ever
        // copies onto the open calendar.
        if (isSameFile(target, openCalendar) || !inUseByAnotherProgram(target)
            || temporary.lastModified() < staleBefore)
            QFile::remove(temporary.absoluteFilePath());
    }
}

}  // namespace qd::store
