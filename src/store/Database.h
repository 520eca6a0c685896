// An open calendar file. Opening checks that the file really is one of ours
// before anything may write to it; a foreign or damaged file is refused with
// a message that says what is wrong, and is left exactly as it was.
#pragma once

#include <QString>

#include <memory>

namespace SQLite {
class Database;
}

namespace qd::store {

// Marks our files among SQLite files ("QDAY").
constexpr int ApplicationId = 0x51444159;
constexpr int SchemaVersion = 1;

class Database {
public:
    // Throws StoreError when the file is missing, not a calendar file, or damaged.
    static std::unique_ptr<Database> open(const QString& path);

    // Checks the file as open() does without keeping it open; throws StoreError.
    static void verify(const QString& path);

    ~Database();

    // The connection, for the store's own files (and for tests that need to
    // tamper with the file).
    SQLite::Database& sql() { return *db_; }
    const QString& path() const { return path_; }

private:
    Database(const QString& path, int flags);

    QString path_;
    std::unique_ptr<SQLite::Database> db_;
};

}  // namespace qd::store
