// An open calendar file. Opening checks that the file really is one of ours
// before anything may write to it; a foreign or damaged file is refused with
// a message that says what is wrong, and is left exactly as it was.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace SQLite {
class Database;
}

namespace qd::store {

class StatementCache;

// Marks our files among SQLite files ("QDAY").
constexpr int ApplicationId = 0x51444159;
constexpr int SchemaVersion = 1;

class Database {
public:
    // Throws StoreError when the file is missing, not a calendar file,
    // damaged, or held by another program (Kind::Locked). A save that was
    // cut short is rolled back.
    static std::unique_ptr<Database> open(const QString& path);

    // Opens the file as open() does, only to read it: a calendar in a place
    // that cannot be written (a read-only disk, another user's folder) can
    // still be read. Throws StoreError.
    static std::unique_ptr<Database> openForReading(const QString& path);

    // Checks the file as open() does without keeping it open; throws StoreError.
    static void verify(const QString& path);

    ~Database();

    // One running program per calendar file: takes the lock file beside the
    // file for as long as this connection is open. False when another
    // running program holds it; a lock left by a program that is gone is
    // taken over. Throws StoreError when the lock file cannot be written
    // (a full disk, a folder not writable).
    bool claim();
    // When claim() failed because the lock names another computer: that
    // computer's name. Empty otherwise.
    QString heldOnComputer() const;
    // Claims the file from the other computer named in its lock, once the
    // user has confirmed Quillday no longer runs there.
    bool claimFromOtherComputer();

    const QString& path() const { return path_; }

private:
    friend class Connection;

    Database(const QString& path, int flags);

    QString path_;
    std::unique_ptr<QLockFile> lock_;  // released after the connection has closed
    std::unique_ptr<SQLite::Database> db_;
    std::unique_ptr<StatementCache> statements_;   // finalized before the connection closes
};

}  // namespace qd::store
