// Lets a long statement ask KeepGoing between its steps; a "no" interrupts
// the statement, which then fails and is rolled back.
#pragma once

#include "store/LongWork.h"

namespace SQLite {
class Database;
class Exception;
}

namespace qd::store {

class ProgressWatch {
public:
    // Watches every statement on `db` for the watch's life; an empty
    // `keepGoing` never stops anything.
    ProgressWatch(SQLite::Database& db, KeepGoing keepGoing);
    ~ProgressWatch();
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    // Asks directly, between statements; throws Cancelled on a "no".
    void check();
    // A statement that failed because the user stopped it becomes Cancelled;
    // any other failure becomes the store's typed error. Always throws.
    [[noreturn]] void rethrow(const SQLite::Exception& failure) const;

private:
    static int ask(void* watch);

    SQLite::Database& db_;
    KeepGoing keepGoing_;
    bool stopped_ = false;
};

}  // namespace qd::store
