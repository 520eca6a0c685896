// Reading and writing typed rows by query and rowid. Every failure arrives
// as a StoreError; SQLite itself stays inside the store's own files.
#pragma once

#include "store/Query.h"
#include "store/Rows.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qd::store {

class Database;

template <class Row>
std::vector<Row> selectRows(Database& db, const Query<Row>& query);

// Hands `visit` each row as it is read, and holds none of them: a read of
// a whole calendar takes as little memory as a read of one row.
template <class Row>
void forEachRow(Database& db, const Query<Row>& query, const std::function<void(const Row&)>& visit);

// The new row's rowid.
template <class Row>
std::int64_t insertRow(Database& db, const Row& row);

// Writes every field of `changed` into the row that still holds what was
// `read`; StoreError ChangedElsewhere when no row does.
template <class Row>
void updateRow(Database& db, const Row& read, const Row& changed);

// Deletes the row that still holds what was `read`; StoreError
// ChangedElsewhere when no row does.
template <class Row>
void deleteRow(Database& db, const Row& read);

}  // namespace qd::store
