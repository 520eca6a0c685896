#include "store/Database.h"

#include "store/CalendarLock.h"
#include "store/Connection.h"
#include "store/RowMapping.h"
#include "store/SqliteFailure.h"
#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <thread>

namespace qd::store {
namespace {

// How long a connection waits for another program's lock before it gives up.
constexpr int BusyTimeoutMs = 5000;

// SQLite's own wait for a lock sleeps in steps that grow to 100 ms, so a
// read that meets another connection's commit of a few milliseconds (the
// sync commits every few while it runs) could wait for a hundred. Asked
// again every millisecond instead, for as long in all.
int retryEveryMillisecond(void*, int tries)
{
    // One wait at a time on a thread: SQLite counts its tries from 0.
    thread_local std::chrono::steady_clock::time_point waitingSince;
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        waitingSince = now;
    else if (now - waitingSince >= std::chrono::milliseconds(BusyTimeoutMs))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

void waitForLocks(SQLite::Database& connection)
{
    sqlite3_busy_handler(connection.getHandle(), retryEveryMillisecond, nullptr);
}

QString quoted(const QString& path) { return QStringLiteral("\"%1\"").arg(path); }

// What the first bytes of the file say it is.
enum class FileKind { SQLite, Jet, Other };

FileKind kindOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("The file %1 cannot be read.").arg(quoted(path)));
    const QByteArray head = file.read(32);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileKind::SQLite;
    if (head.mid(4).startsWith("Standard Jet DB") || head.mid(4).startsWith("Standard ACE DB"))
        return FileKind::Jet;
    return FileKind::Other;
}

int pragmaValue(SQLite::Database& db, const char* pragma)
{
    return db.execAndGet(std::string("PRAGMA ") + pragma).getInt();
}

// The columns every window reads, in the tables they read them from.
template <class Row>
bool hasColumns(SQLite::Database& db)
{
    try {
        SQLite::Statement probe(db, std::string("SELECT ") + RowMapping<Row>::columns + " FROM "
                                        + RowMapping<Row>::table + " LIMIT 0");
        return true;
    } catch (const SQLite::Exception& e) {
        if (e.getErrorCode() == SQLITE_ERROR)
            return false;  // no such table or column
        throw;
    }
}

void checkContents(SQLite::Database& db, const QString& path)
{
    if (pragmaValue(db, "application_id") != ApplicationId)
        throw StoreError(QStringLiteral("The file %1 belongs to another program; it is not a Quillday calendar.")
                             .arg(quoted(path)));
    const std::pair<const char*, bool> tables[] = {
        {RowMapping<Appointment>::table, hasColumns<Appointment>(db)}, {RowMapping<ToDoItem>::table, hasColumns<ToDoItem>(db)},
        {RowMapping<Settings>::table, hasColumns<Settings>(db)},       {RowMapping<SpecialDay>::table, hasColumns<SpecialDay>(db)},
        {RowMapping<HelpPage>::table, hasColumns<HelpPage>(db)}};
    for (const auto& [table, complete] : tables)
        if (!complete)
            throw StoreError(QStringLiteral("The Quillday calendar %1 is damaged: its table %2 is missing or "
                                            "lacks columns.").arg(quoted(path), QLatin1String(table)),
                             StoreError::Kind::Damaged);
    if (db.execAndGet("SELECT count(*) FROM UserName").getInt() != 1)
        throw StoreError(QStringLiteral("The Quillday calendar %1 is damaged: it must hold exactly one settings row.")
                             .arg(quoted(path)),
                         StoreError::Kind::Damaged);
    // Every page is not read here: on a heavy user's 23 MB file that takes
    // 70 ms, most of a start. A broken page is reported when a window reads
    // it, and the window stays usable.
}

// The file is there and its first bytes say SQLite.
void checkKind(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw StoreError(QStringLiteral("The file %1 does not exist.").arg(quoted(path)));
    switch (kindOf(path)) {
    case FileKind::SQLite:
        return;
    case FileKind::Jet:
        throw StoreError(QStringLiteral("The file %1 is an Access database of the Windows planner; "
                                        "Quillday cannot open it.").arg(quoted(path)));
    case FileKind::Other:
        throw StoreError(QStringLiteral("The file %1 is not a Quillday calendar.").arg(quoted(path)));
    }
}

// Why a calendar could not be opened or checked, in words for the user.
StoreError openFailure(const QString& path, const SQLite::Exception& e)
{
    const StoreError failure = storeFailure(e);
    switch (failure.kind()) {
    case StoreError::Kind::Locked:
        return StoreError(QStringLiteral("The Quillday calendar %1 is in use by another program (%2). Close that "
                                         "program, then try again.").arg(quoted(path), QString::fromUtf8(e.what())),
                          StoreError::Kind::Locked);
    case StoreError::Kind::ReadOnly:
    case StoreError::Kind::DiskFull:
        return StoreError(QStringLiteral("The Quillday calendar %1 cannot be opened for writing: %2.")
                              .arg(quoted(path), failure.message()),
                          failure.kind());
    default:
        return StoreError(QStringLiteral("The Quillday calendar %1 is damaged (%2).").arg(quoted(path), QString::fromUtf8(e.what())),
                          StoreError::Kind::Damaged);
    }
}

// A save that was cut short (the program killed, the power gone) leaves its
// journal beside the file; only a connection that may write can roll it back.
bool interruptedSave(const SQLite::Exception& e)
{
    return e.getExtendedErrorCode() == SQLITE_READONLY_ROLLBACK;
}

// Every change is saved at once, so a calendar that cannot be written would
// fail at the first save, after the user typed it. It is refused at open,
// with the reason.
void checkWritable(Database& db)
{
    const QFileInfo file(db.path());
    if (sqlite3_db_readonly(Connection::of(db).getHandle(), "main") == 1)
        throw StoreError(QStringLiteral("The Quillday calendar %1 can only be read: the file is read-only. Quillday "
                                        "saves every change at once, so it needs a calendar it can write to. Make "
                                        "the file writable, or copy it to a folder of your own.").arg(quoted(db.path())),
                         StoreError::Kind::ReadOnly);
    if (!QFileInfo(file.absolutePath()).isWritable())
        throw StoreError(QStringLiteral("The Quillday calendar %1 can only be read: its folder %2 cannot be written "
                                        "to, and every save needs to write a journal there. Copy the calendar to a "
                                        "folder of your own.").arg(quoted(db.path()), quoted(file.absolutePath())),
                         StoreError::Kind::ReadOnly);
}

}  // namespace

void Database::verify(const QString& path)
{
    checkKind(path);
    try {
        try {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY, BusyTimeoutMs);
            checkContents(db, path);
        } catch (const SQLite::Exception& e) {
            if (!interruptedSave(e))
                throw;
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE, BusyTimeoutMs);
            checkContents(db, path);
        }
    } catch (const SQLite::Exception& e) {
        throw openFailure(path, e);
    }
}

// One connection both checks the file and serves the program: the start-up
// opens the calendar once. Nothing is written before the contents prove it
// is one of ours, except the rollback of a save that was cut short.
std::unique_ptr<Database> Database::open(const QString& path)
{
    checkKind(path);
    try {
        std::unique_ptr<Database> db(new Database(QFileInfo(path).absoluteFilePath(), SQLite::OPEN_READWRITE));
        waitForLocks(Connection::of(*db));
        checkContents(Connection::of(*db), path);
        checkWritable(*db);
        // No sidecar journal outlives a write, so a copy made by hand is complete.
        Connection::of(*db).exec("PRAGMA journal_mode = DELETE");
        Connection::of(*db).exec("PRAGMA synchronous = FULL");
        return db;
    } catch (const SQLite::Exception& e) {
        throw openFailure(path, e);
    }
}

std::unique_ptr<Database> Database::openForReading(const QString& path)
{
    checkKind(path);
    try {
        std::unique_ptr<Database> db(new Database(QFileInfo(path).absoluteFilePath(), SQLite::OPEN_READONLY));
        waitForLocks(Connection::of(*db));
        checkContents(Connection::of(*db), path);
        return db;
    } catch (const SQLite::Exception& e) {
        // Only a connection that may write rolls back a save cut short.
        if (interruptedSave(e))
            return open(path);
        throw openFailure(path, e);
    }
}

bool Database::claim()
{
    if (lock_)
        return true;
    auto lock = calendarLock(path_);
    if (!takeCalendarLock(*lock)) {
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        const QString folder = QFileInfo(lock->fileName()).absolutePath();
        throw StoreError(lock->error() == QLockFile::PermissionError
                             ? QStringLiteral("The folder \"%1\" cannot be written to, so the calendar \"%2\" "
                                              "cannot be opened there.").arg(folder, path_)
                             : QStringLiteral("The disk holding \"%1\" is full, so the calendar \"%2\" cannot be "
                                              "opened there. Make room on it, or choose another calendar.")
                                   .arg(folder, path_),
                         lock->error() == QLockFile::PermissionError ? StoreError::Kind::ReadOnly
                                                                     : StoreError::Kind::DiskFull);
    }
    lock_ = std::move(lock);
    return true;
}

QString Database::heldOnComputer() const
{
    return lock_ ? QString() : otherComputerHolding(*calendarLock(path_));
}

bool Database::claimFromOtherComputer()
{
    if (lock_)
        return true;
    auto lock = calendarLock(path_);
    if (!takeCalendarLockFromOtherComputer(*lock))
        return false;
    lock_ = std::move(lock);
    return true;
}

Database::Database(const QString& path, int flags)
    : path_(path), db_(std::make_unique<SQLite::Database>(path.toStdString(), flags)),
      statements_(std::make_unique<StatementCache>(*db_))
{
}

Database::~Database() = default;

}  // namespace qd::store
