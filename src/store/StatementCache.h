// Statements prepared once per open calendar and used again: parsing and
// planning a statement costs SQLite far more than running it on a few
// rows, and an import or export runs the same few statements once per
// entry. A statement is lent out while in use, so that a read inside
// another read of the same query gets one of its own.
#pragma once

#include <SQLiteCpp/Statement.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qd::store {

class Database;

class StatementCache {
public:
    explicit StatementCache(SQLite::Database& db) : db_(db) {}

    std::unique_ptr<SQLite::Statement> take(const std::string& sql);
    // Back to the cache, reset and with no values bound.
    void give(std::unique_ptr<SQLite::Statement> statement);

private:
    SQLite::Database& db_;
    std::unordered_map<std::string, std::vector<std::unique_ptr<SQLite::Statement>>> idle_;
};

// A statement of the calendar's cache for as long as the object lives.
class CachedStatement {
public:
    CachedStatement(Database& db, const std::string& sql);
    ~CachedStatement();
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    SQLite::Statement& operator*() { return *statement_; }
    SQLite::Statement* operator->() { return statement_.get(); }

private:
    StatementCache& cache_;
    std::unique_ptr<SQLite::Statement> statement_;
};

}  // namespace qd::store
