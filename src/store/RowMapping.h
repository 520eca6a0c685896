// How each row type is read from and written to its table (the store's own
// files only; windows go through RowAccess.h). Column lists are fixed here so
// that every query selects the same columns in the same order.
#pragma once

#include "store/Rows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace qd::store {

template <class Row>
struct RowMapping;

template <>
struct RowMapping<Appointment> {
    static constexpr const char* table = "Appointments";
    static constexpr const char* columns =
        "rowid, Date, Time, FormLocation, additionaltimeperiods, Text, Memo, Details, Strikethru";
    static Appointment read(SQLite::Statement& query);
    static std::int64_t insert(SQLite::Database& db, const Appointment& row);
    static void update(SQLite::Database& db, const Appointment& row);
};

template <>
struct RowMapping<ToDoItem> {
    static constexpr const char* table = "ToDo";
    static constexpr const char* columns = "rowid, Date, Time, FormLocation, Text, Memo, Details, Completed";
    static ToDoItem read(SQLite::Statement& query);
    static std::int64_t insert(SQLite::Database& db, const ToDoItem& row);
    static void update(SQLite::Database& db, const ToDoItem& row);
};

template <>
struct RowMapping<Settings> {
    static constexpr const char* table = "UserName";
    static constexpr const char* columns = "rowid, UserName, TimeAdjust, ReminderAdjust, Reminder, NeverSetUp";
    static Settings read(SQLite::Statement& query);
    static std::int64_t insert(SQLite::Database& db, const Settings& row);
    static void update(SQLite::Database& db, const Settings& row);
};

template <>
struct RowMapping<SpecialDay> {
    static constexpr const char* table = "SpecialDays";
    static constexpr const char* columns = "rowid, Month, Day, Text";
    static SpecialDay read(SQLite::Statement& query);
    static std::int64_t insert(SQLite::Database& db, const SpecialDay& row);
    static void update(SQLite::Database& db, const SpecialDay& row);
};

template <>
struct RowMapping<HelpPage> {
    static constexpr const char* table = "Help";
    static constexpr const char* columns = "rowid, Title, Text";
    static HelpPage read(SQLite::Statement& query);
    static std::int64_t insert(SQLite::Database& db, const HelpPage& row);
    static void update(SQLite::Database& db, const HelpPage& row);
};

}  // namespace qd::store
