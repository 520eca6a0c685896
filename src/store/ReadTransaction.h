// Several reads that see one state of the file, however other programs
// write meanwhile. Nothing is written; the read ends when the object goes,
// and with it the lock that makes a writer of the file wait.
#pragma once

#include <memory>

namespace SQLite {
class Transaction;
}

namespace qd::store {

class Database;

class ReadTransaction {
public:
    // Throws StoreError.
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    std::unique_ptr<SQLite::Transaction> transaction_;
};

}  // namespace qd::store
