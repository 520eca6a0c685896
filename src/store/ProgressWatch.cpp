/*
 * Hooks KeepGoing into SQLite's progress handler for the life of the object. A "no" is kept in
 * stopped_, makes SQLite fail the running statement with SQLITE_INTERRUPT, and comes out of
 * rethrow() as Cancelled.
 */
#include "store/ProgressWatch.h"

#include "store/SqliteFailure.h"

#include <SQLiteCpp/Database.h>

#include <sqlite3.h>

namespace qd::store {
namespace {

// Virtual machine steps between two questions: a few milliseconds of work.
constexpr int StepsBetweenQuestions = 20000;

}  // namespace

ProgressWatch::ProgressWatch(SQLite::Database& db, KeepGoing keepGoing) : db_(db), keepGoing_(std::move(keepGoing))
{
    // A connection has one progress handler, so a second watch on it would replace this one.
    if (keepGoing_)
        sqlite3_progress_handler(db_.getHandle(), StepsBetweenQuestions, &ProgressWatch::ask, this);
}

ProgressWatch::~ProgressWatch()
{
    if (keepGoing_)
        sqlite3_progress_handler(db_.getHandle(), 0, nullptr, nullptr);
}

void ProgressWatch::check()
{
    if (stopped_ || (keepGoing_ && !keepGoing_())) {
        stopped_ = true;
        throw Cancelled{};
    }
}

void ProgressWatch::rethrow(const SQLite::Exception& failure) const
{
    if (stopped_ && failure.getErrorCode() == SQLITE_INTERRUPT)
        throw Cancelled{};
    throw storeFailure(failure);
}

int ProgressWatch::ask(void* watch)
{
    auto* self = static_cast<ProgressWatch*>(watch);
    if (!self->stopped_ && !self->keepGoing_())
        self->stopped_ = true;
    // Nonzero tells SQLite to interrupt the statement.
    return self->stopped_ ? 1 : 0;
}

}  // namespace qd::store
