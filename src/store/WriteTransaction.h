// Several writes that reach the file together or not at all: rolled back
// when the object goes without commit().
#pragma once

#include <memory>

namespace SQLite {
class Transaction;
}

namespace qd::store {

class Database;

class WriteTransaction {
public:
    // Throws StoreError when the file cannot be written now.
    explicit WriteTransaction(Database& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Throws StoreError; the writes are then rolled back.
    void commit();

private:
    std::unique_ptr<SQLite::Transaction> transaction_;
};

}  // namespace qd::store
