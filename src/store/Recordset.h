// A snapshot of typed rows selected by one query, with a current-row cursor.
// AddNew/Edit fill a buffer that update() writes to the file at once (one
// statement, committed); the snapshot follows so the cursor stays valid.
// Every failure of the file is a StoreError.
#pragma once

#include "store/Query.h"
#include "store/RowAccess.h"
#include "store/StoreError.h"

#include <functional>
#include <optional>
#include <vector>

namespace qd::store {

template <class Row>
class Recordset {
public:
    using Predicate = std::function<bool(const Row&)>;

    Recordset(Database& db, Query<Row> query) : db_(&db), query_(std::move(query)) { refresh(); }

    // Runs the query again; the first row becomes current.
    void refresh()
    {
        rows_ = selectRows(*db_, query_);
        position_ = 0;
        onDeleted_ = false;
        buffer_.reset();
        noMatch_ = false;
    }

    int recordCount() const { return int(rows_.size()); }
    bool eof() const { return position_ >= recordCount(); }
    bool bof() const { return position_ < 0 || rows_.empty(); }

    void moveFirst() { moveTo(0); }
    void moveLast() { moveTo(recordCount() - 1); }
    void moveNext() { moveTo(std::min(following(), recordCount())); }
    void movePrevious() { moveTo(std::max(position_ - 1, -1)); }

    int absolutePosition() const { return position_; }
    void setAbsolutePosition(int position)
    {
        if (position < 0 || position >= recordCount())
            throw noRecord();
        moveTo(position);
    }

    // Makes the first (next) row that satisfies the test current; when none
    // does, noMatch() is true and the current row is unchanged.
    bool findFirst(const Predicate& test) { return findFrom(0, test); }
    bool findNext(const Predicate& test) { return findFrom(following(), test); }
    bool noMatch() const { return noMatch_; }

    const Row& current() const
    {
        if (eof() || bof() || onDeleted_)
            throw noRecord();
        return rows_[std::size_t(position_)];
    }
    const std::vector<Row>& rows() const { return rows_; }

    // A new row: fields not written stay empty (no text, false).
    Row& addNew() { return buffer_.emplace(); }
    // The current row, to be changed and written by update().
    Row& edit() { return buffer_.emplace(current()); }

    // Writes the buffer of addNew() or edit(). A new row joins the end of the
    // snapshot; the current row stays where it was.
    void update()
    {
        if (!buffer_)
            throw StoreError(QStringLiteral("nothing to write: no new or edited row"));
        if (buffer_->rowid == 0) {
            buffer_->rowid = insertRow(*db_, *buffer_);
            rows_.push_back(*buffer_);
        } else {
            updateRow(*db_, rows_[std::size_t(position_)], *buffer_);
            rows_[std::size_t(position_)] = *buffer_;
        }
        buffer_.reset();
    }
    void cancelUpdate() { buffer_.reset(); }

    // Removes the current row from the file; move before the next access.
    // The next row is then the one that followed the deleted row, so a loop
    // of delete and moveNext visits every row.
    void deleteCurrent()
    {
        deleteRow(*db_, current());
        rows_.erase(rows_.begin() + position_);
        onDeleted_ = true;
    }

    Database& database() { return *db_; }

private:
    // Moving or reading past the rows is a fault of the caller, reported
    // like a refused write instead of reading memory that is not a row.
    static StoreError noRecord() { return StoreError(QStringLiteral("no current row")); }

    // The row after the current one; after a delete, the deleted row's successor.
    int following() const { return onDeleted_ ? position_ : position_ + 1; }

    void moveTo(int position)
    {
        position_ = position;
        onDeleted_ = false;
    }

    bool findFrom(int start, const Predicate& test)
    {
        for (int i = std::max(start, 0); i < recordCount(); ++i) {
            if (test(rows_[std::size_t(i)])) {
                moveTo(i);
                noMatch_ = false;
                return true;
            }
        }
        noMatch_ = true;
        return false;
    }

    Database* db_;
    Query<Row> query_;
    std::vector<Row> rows_;
    int position_ = 0;
    bool onDeleted_ = false;  // the current row was deleted; position_ holds its successor
    std::optional<Row> buffer_;
    bool noMatch_ = false;
};

}  // namespace qd::store
