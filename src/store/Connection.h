// The SQLite connection under an open calendar: the door through which the
// store's own files reach SQLite, and the tests and benchmarks that must
// work on the file below the store. Nothing above the store includes it
// (the include_layers test says so); windows reach the file through the
// store's named operations.
#pragma once

#include "store/Database.h"
#include "store/StatementCache.h"

namespace qd::store {

class Connection {
public:
    static SQLite::Database& of(Database& db) { return *db.db_; }
    static StatementCache& statements(Database& db) { return *db.statements_; }
};

}  // namespace qd::store
