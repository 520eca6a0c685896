// An open calendar file. Opening checks that the file really is one of ours
// before anything may write to it; a foreign or damaged file is refused with
// a message that says what is wrong, and is left exactly as it was.
#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>

#include <memory>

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

    SQLite::Database& sql() { return db_; }
    const QString& path() const { return path_; }

private:
    Database(const QString& path, int flags);

    QString path_;
    SQLite::Database db_;
};

}  // namespace qd::store
