// A record source: which rows of a table, in which order. The clause is
// fixed text from the query vocabulary; every value is a bound parameter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qd::store {

template <class Row>
struct Query {
    std::string clause;                  // "WHERE Date = ? ORDER BY Time", or empty
    std::vector<std::int64_t> parameters;
};

}  // namespace qd::store
