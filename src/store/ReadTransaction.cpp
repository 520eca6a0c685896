#include "store/ReadTransaction.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/SqliteFailure.h"

#include <SQLiteCpp/Transaction.h>

namespace qd::store {

ReadTransaction::ReadTransaction(Database& db)
{
    try {
        // Deferred: the first read takes the shared lock, which holds until the end.
        transaction_ = std::make_unique<SQLite::Transaction>(Connection::of(db), SQLite::TransactionBehavior::DEFERRED);
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// Ending a read that wrote nothing: the rollback only lets go of the lock.
ReadTransaction::~ReadTransaction() = default;

}  // namespace qd::store
