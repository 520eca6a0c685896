// Running a text search of the query vocabulary (queries::appointmentSearch,
// toDoSearch). The caller's text test runs inside the one statement that
// reads the candidates, so only hits leave the file: a search never holds
// more rows than it shows, and stops at its limit however large the file.
#pragma once

#include "store/Query.h"
#include "store/Rows.h"

#include <QStringView>

#include <functional>
#include <vector>

namespace qd::store {

class Database;

// Whether the searched text of an entry (its Text or its Memo) is a hit.
using TextTest = std::function<bool(QStringView)>;

// The SQL function through which a search query asks the text test.
inline constexpr const char* TextTestFunction = "quillday_text_test";

// The hits of `query`, in its order. Throws StoreError when the file fails.
template <class Row>
std::vector<Row> searchRows(Database& db, const Query<Row>& query, const TextTest& test);

}  // namespace qd::store
