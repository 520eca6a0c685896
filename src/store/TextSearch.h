// Running a text search of the query vocabulary (queries::SearchFilter).
// The caller's text test runs inside the statements that read the
// candidates, so only hits leave the file: a search never holds more rows
// than it shows, and stops at its limit however large the file.
#pragma once

#include "store/Queries.h"

#include <QByteArrayView>

#include <functional>
#include <vector>

namespace qd::store {

class Database;

// Whether the searched text of an entry (its Text or its Memo) is a hit,
// given the text's bytes as the file holds them (UTF-8 when our program
// wrote them).
using TextTest = std::function<bool(QByteArrayView)>;

// The SQL function through which a search query asks the text test.
inline constexpr const char* TextTestFunction = "quillday_text_test";

// The entries (Appointment or ToDoItem) that `filter` selects and `test`
// accepts, in time order, at most filter.limit of them. Throws StoreError
// when the file fails.
template <class Row>
std::vector<Row> searchRows(Database& db, const queries::SearchFilter& filter, const TextTest& test);

}  // namespace qd::store
