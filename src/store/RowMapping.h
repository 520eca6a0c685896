// How each row type is read from and written to its table (the store's own
// files only; windows go through RowAccess.h). Column lists are fixed here so
// that every query selects the same columns in the same order.
//
// A changed or deleted row is found by what the window read of it: an entry
// by its key (Date, FormLocation) and the contents shown, its texts by the
// bytes stored, the other rows by rowid. A row that no longer holds what was
// read is not touched.
#pragma once

#include "store/Rows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <vector>

namespace qd::store {

// One test of a match: the column it looks at, and the condition, with one
// "?" for the value read.
struct MatchCondition {
    const char* column;
    const char* condition;
};

template <class Row>
struct RowMapping;

template <>
struct RowMapping<Appointment> {
    static constexpr const char* table = "Appointments";
    static constexpr const char* columns =
        "rowid, Date, Time, FormLocation, additionaltimeperiods, Text, Memo, Details, Strikethru";
    static Appointment read(SQLite::Statement& query);
    static const char* const insertion;  // "INSERT INTO ... VALUES (?, ...)" of every field but the rowid
    static void bindInsert(SQLite::Statement& statement, const Appointment& row);
    static const char* const assignments;  // "Column = ?, ..." of every field but the rowid
    static int bindValues(SQLite::Statement& statement, int first, const Appointment& row);  // the next index
    static const std::vector<MatchCondition> match;  // together they find the row as read
    static void bindMatch(SQLite::Statement& statement, int first, const Appointment& read);
};

template <>
struct RowMapping<ToDoItem> {
    static constexpr const char* table = "ToDo";
    static constexpr const char* columns = "rowid, Date, Time, FormLocation, Text, Memo, Details, Completed";
    static ToDoItem read(SQLite::Statement& query);
    static const char* const insertion;  // "INSERT INTO ... VALUES (?, ...)" of every field but the rowid
    static void bindInsert(SQLite::Statement& statement, const ToDoItem& row);
    static const char* const assignments;  // "Column = ?, ..." of every field but the rowid
    static int bindValues(SQLite::Statement& statement, int first, const ToDoItem& row);  // the next index
    static const std::vector<MatchCondition> match;  // together they find the row as read
    static void bindMatch(SQLite::Statement& statement, int first, const ToDoItem& read);
};

template <>
struct RowMapping<Settings> {
    static constexpr const char* table = "UserName";
    static constexpr const char* columns = "rowid, UserName, TimeAdjust, ReminderAdjust, Reminder, NeverSetUp";
    static Settings read(SQLite::Statement& query);
    static const char* const insertion;  // "INSERT INTO ... VALUES (?, ...)" of every field but the rowid
    static void bindInsert(SQLite::Statement& statement, const Settings& row);
    static const char* const assignments;  // "Column = ?, ..." of every field but the rowid
    static int bindValues(SQLite::Statement& statement, int first, const Settings& row);  // the next index
    static const std::vector<MatchCondition> match;  // together they find the row as read
    static void bindMatch(SQLite::Statement& statement, int first, const Settings& read);
};

template <>
struct RowMapping<SpecialDay> {
    static constexpr const char* table = "SpecialDays";
    static constexpr const char* columns = "rowid, Month, Day, Text";
    static SpecialDay read(SQLite::Statement& query);
    static const char* const insertion;  // "INSERT INTO ... VALUES (?, ...)" of every field but the rowid
    static void bindInsert(SQLite::Statement& statement, const SpecialDay& row);
    static const char* const assignments;  // "Column = ?, ..." of every field but the rowid
    static int bindValues(SQLite::Statement& statement, int first, const SpecialDay& row);  // the next index
    static const std::vector<MatchCondition> match;  // together they find the row as read
    static void bindMatch(SQLite::Statement& statement, int first, const SpecialDay& read);
};

template <>
struct RowMapping<HelpPage> {
    static constexpr const char* table = "Help";
    static constexpr const char* columns = "rowid, Title, Text";
    static HelpPage read(SQLite::Statement& query);
    static const char* const insertion;  // "INSERT INTO ... VALUES (?, ...)" of every field but the rowid
    static void bindInsert(SQLite::Statement& statement, const HelpPage& row);
    static const char* const assignments;  // "Column = ?, ..." of every field but the rowid
    static int bindValues(SQLite::Statement& statement, int first, const HelpPage& row);  // the next index
    static const std::vector<MatchCondition> match;  // together they find the row as read
    static void bindMatch(SQLite::Statement& statement, int first, const HelpPage& read);
};

// Adds the row on a statement of its own; the new row's rowid.
template <class Row>
std::int64_t insertInto(SQLite::Database& db, const Row& row)
{
    SQLite::Statement insertion(db, RowMapping<Row>::insertion);
    RowMapping<Row>::bindInsert(insertion, row);
    insertion.exec();
    return db.getLastInsertRowid();
}

}  // namespace qd::store
