/*
 * Lends prepared statements by their SQL text: take() pops an idle one or prepares another, and
 * give() resets it and files it under the same text.
 */
#include "store/StatementCache.h"

#include "store/Connection.h"

namespace qd::store {

std::unique_ptr<SQLite::Statement> StatementCache::take(const std::string& sql)
{
    const auto idle = idle_.find(sql);
    if (idle == idle_.end() || idle->second.empty())
        return std::make_unique<SQLite::Statement>(db_, sql);
    std::unique_ptr<SQLite::Statement> statement = std::move(idle->second.back());
    idle->second.pop_back();
    return statement;
}

void StatementCache::give(std::unique_ptr<SQLite::Statement> statement)
{
    // A statement left stepping would hold its read of the file open.
    statement->tryReset();
    try {
        statement->clearBindings();
    } catch (const SQLite::Exception&) {
        // Returning destroys the statement, so old values are not lent out with it.
        return;   // not used again
    }
    idle_[statement->getQuery()].push_back(std::move(statement));
}

// cache_ must stay declared before statement_, whose initialiser takes from it.
CachedStatement::CachedStatement(Database& db, const std::string& sql)
    : cache_(Connection::statements(db)), statement_(cache_.take(sql))
{
}

CachedStatement::~CachedStatement() { cache_.give(std::move(statement_)); }

}  // namespace qd::store
