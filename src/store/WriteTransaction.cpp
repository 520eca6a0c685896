#include "store/WriteTransaction.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/SqliteFailure.h"

#include <SQLiteCpp/Transaction.h>

namespace qd::store {

WriteTransaction::WriteTransaction(Database& db)
{
    try {
        // Taken for writing at once, so that another writer waits here rather
        // than failing halfway through.
        transaction_ = std::make_unique<SQLite::Transaction>(Connection::of(db), SQLite::TransactionBehavior::IMMEDIATE);
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

WriteTransaction::~WriteTransaction() = default;

void WriteTransaction::commit()
{
    try {
        transaction_->commit();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

}  // namespace qd::store
