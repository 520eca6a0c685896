#include "store/Database.h"

#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <array>

namespace qd::store {
namespace {

constexpr std::array RequiredTables = {"Appointments", "ToDo", "UserName", "SpecialDays", "Help"};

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

bool hasTable(SQLite::Database& db, const char* table)
{
    SQLite::Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    q.bind(1, table);
    return q.executeStep();
}

void checkContents(SQLite::Database& db, const QString& path)
{
    if (pragmaValue(db, "application_id") != ApplicationId)
        throw StoreError(QStringLiteral("The file %1 belongs to another program; it is not a Quillday calendar.")
                             .arg(quoted(path)));
    for (const char* table : RequiredTables)
        if (!hasTable(db, table))
            throw StoreError(QStringLiteral("The Quillday calendar %1 is damaged: its table %2 is missing.")
                                 .arg(quoted(path), QLatin1String(table)));
    if (db.execAndGet("SELECT count(*) FROM UserName").getInt() != 1)
        throw StoreError(QStringLiteral("The Quillday calendar %1 is damaged: it must hold exactly one settings row.")
                             .arg(quoted(path)));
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

StoreError damaged(const QString& path, const SQLite::Exception& e)
{
    return StoreError(QStringLiteral("The Quillday calendar %1 is damaged (%2).").arg(quoted(path), QString::fromUtf8(e.what())),
                      StoreError::Kind::Damaged);
}

StoreError notWritable(const QString& path, const SQLite::Exception& e)
{
    return StoreError(QStringLiteral("The Quillday calendar %1 cannot be opened for writing (%2).")
                          .arg(quoted(path), QString::fromUtf8(e.what())));
}

}  // namespace

void Database::verify(const QString& path)
{
    checkKind(path);
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        checkContents(db, path);
    } catch (const SQLite::Exception& e) {
        throw damaged(path, e);
    }
}

// One connection both checks the file and serves the program: the start-up
// opens the calendar once. Nothing is written before the contents prove it
// is one of ours.
std::unique_ptr<Database> Database::open(const QString& path)
{
    checkKind(path);
    std::unique_ptr<Database> db;
    try {
        db.reset(new Database(QFileInfo(path).absoluteFilePath(), SQLite::OPEN_READWRITE));
        db->sql().setBusyTimeout(5000);
    } catch (const SQLite::Exception& e) {
        throw notWritable(path, e);
    }
    try {
        checkContents(db->sql(), path);
    } catch (const SQLite::Exception& e) {
        throw damaged(path, e);
    }
    try {
        // No sidecar journal outlives a write, so a copy made by hand is complete.
        db->sql().exec("PRAGMA journal_mode = DELETE");
        db->sql().exec("PRAGMA synchronous = FULL");
    } catch (const SQLite::Exception& e) {
        throw notWritable(path, e);
    }
    return db;
}

Database::Database(const QString& path, int flags)
    : path_(path), db_(std::make_unique<SQLite::Database>(path.toStdString(), flags))
{
}

Database::~Database() = default;

}  // namespace qd::store
