#include "store/RowMapping.h"

#include <string>

namespace qd::store {
namespace {

constexpr int True = -1;
constexpr int False = 0;

int boolean(bool value) { return value ? True : False; }
bool boolean(const SQLite::Column& column) { return column.getInt() != False; }
QString text(const SQLite::Column& column) { return QString::fromStdString(column.getString()); }
std::string utf8(const QString& value) { return value.toStdString(); }

// Binds the values in order, from parameter 1 on.
template <class... Values>
void bindAll(SQLite::Statement& statement, const Values&... values)
{
    int index = 0;
    (statement.bind(++index, values), ...);
}

std::int64_t insertWith(SQLite::Database& db, SQLite::Statement& statement)
{
    statement.exec();
    return db.getLastInsertRowid();
}

}  // namespace

Appointment RowMapping<Appointment>::read(SQLite::Statement& q)
{
    return {q.getColumn(0).getInt64(), Date::fromDayNumber(q.getColumn(1).getInt64()),
            Date::fromOle(q.getColumn(2).getDouble()), q.getColumn(3).getInt(), q.getColumn(4).getInt(),
            text(q.getColumn(5)), text(q.getColumn(6)), boolean(q.getColumn(7)), boolean(q.getColumn(8))};
}

std::int64_t RowMapping<Appointment>::insert(SQLite::Database& db, const Appointment& r)
{
    SQLite::Statement s(db, "INSERT INTO Appointments (Date, Time, FormLocation, additionaltimeperiods, "
                            "Text, Memo, Details, Strikethru) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    bindAll(s, std::int64_t(r.date.wholeDay()), r.time.ole(), r.FormLocation, r.additionaltimeperiods,
            utf8(r.Text), utf8(r.Memo), boolean(r.Details), boolean(r.Strikethru));
    return insertWith(db, s);
}

void RowMapping<Appointment>::update(SQLite::Database& db, const Appointment& r)
{
    SQLite::Statement s(db, "UPDATE Appointments SET Date = ?, Time = ?, FormLocation = ?, "
                            "additionaltimeperiods = ?, Text = ?, Memo = ?, Details = ?, Strikethru = ? "
                            "WHERE rowid = ?");
    bindAll(s, std::int64_t(r.date.wholeDay()), r.time.ole(), r.FormLocation, r.additionaltimeperiods,
            utf8(r.Text), utf8(r.Memo), boolean(r.Details), boolean(r.Strikethru), r.rowid);
    s.exec();
}

ToDoItem RowMapping<ToDoItem>::read(SQLite::Statement& q)
{
    return {q.getColumn(0).getInt64(), Date::fromDayNumber(q.getColumn(1).getInt64()),
            Date::fromOle(q.getColumn(2).getDouble()), q.getColumn(3).getInt(),
            text(q.getColumn(4)), text(q.getColumn(5)), boolean(q.getColumn(6)), boolean(q.getColumn(7))};
}

std::int64_t RowMapping<ToDoItem>::insert(SQLite::Database& db, const ToDoItem& r)
{
    SQLite::Statement s(db, "INSERT INTO ToDo (Date, Time, FormLocation, Text, Memo, Details, Completed) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)");
    bindAll(s, std::int64_t(r.date.wholeDay()), r.time.ole(), r.FormLocation, utf8(r.Text), utf8(r.Memo),
            boolean(r.Details), boolean(r.Completed));
    return insertWith(db, s);
}

void RowMapping<ToDoItem>::update(SQLite::Database& db, const ToDoItem& r)
{
    SQLite::Statement s(db, "UPDATE ToDo SET Date = ?, Time = ?, FormLocation = ?, Text = ?, Memo = ?, "
                            "Details = ?, Completed = ? WHERE rowid = ?");
    bindAll(s, std::int64_t(r.date.wholeDay()), r.time.ole(), r.FormLocation, utf8(r.Text), utf8(r.Memo),
            boolean(r.Details), boolean(r.Completed), r.rowid);
    s.exec();
}

Settings RowMapping<Settings>::read(SQLite::Statement& q)
{
    return {q.getColumn(0).getInt64(), text(q.getColumn(1)), q.getColumn(2).getInt(), q.getColumn(3).getInt(),
            q.getColumn(4).getInt(), boolean(q.getColumn(5))};
}

std::int64_t RowMapping<Settings>::insert(SQLite::Database& db, const Settings& r)
{
    SQLite::Statement s(db, "INSERT INTO UserName (UserName, TimeAdjust, ReminderAdjust, Reminder, NeverSetUp) "
                            "VALUES (?, ?, ?, ?, ?)");
    bindAll(s, utf8(r.UserName), r.TimeAdjust, r.ReminderAdjust, r.Reminder, boolean(r.NeverSetUp));
    return insertWith(db, s);
}

void RowMapping<Settings>::update(SQLite::Database& db, const Settings& r)
{
    SQLite::Statement s(db, "UPDATE UserName SET UserName = ?, TimeAdjust = ?, ReminderAdjust = ?, "
                            "Reminder = ?, NeverSetUp = ? WHERE rowid = ?");
    bindAll(s, utf8(r.UserName), r.TimeAdjust, r.ReminderAdjust, r.Reminder, boolean(r.NeverSetUp), r.rowid);
    s.exec();
}

SpecialDay RowMapping<SpecialDay>::read(SQLite::Statement& q)
{
    return {q.getColumn(0).getInt64(), q.getColumn(1).getInt(), q.getColumn(2).getInt(), text(q.getColumn(3))};
}

std::int64_t RowMapping<SpecialDay>::insert(SQLite::Database& db, const SpecialDay& r)
{
    SQLite::Statement s(db, "INSERT INTO SpecialDays (Month, Day, Text) VALUES (?, ?, ?)");
    bindAll(s, r.Month, r.Day, utf8(r.Text));
    return insertWith(db, s);
}

void RowMapping<SpecialDay>::update(SQLite::Database& db, const SpecialDay& r)
{
    SQLite::Statement s(db, "UPDATE SpecialDays SET Month = ?, Day = ?, Text = ? WHERE rowid = ?");
    bindAll(s, r.Month, r.Day, utf8(r.Text), r.rowid);
    s.exec();
}

HelpPage RowMapping<HelpPage>::read(SQLite::Statement& q)
{
    return {q.getColumn(0).getInt64(), text(q.getColumn(1)), text(q.getColumn(2))};
}

std::int64_t RowMapping<HelpPage>::insert(SQLite::Database& db, const HelpPage& r)
{
    SQLite::Statement s(db, "INSERT INTO Help (Title, Text) VALUES (?, ?)");
    bindAll(s, utf8(r.Title), utf8(r.Text));
    return insertWith(db, s);
}

void RowMapping<HelpPage>::update(SQLite::Database& db, const HelpPage& r)
{
    SQLite::Statement s(db, "UPDATE Help SET Title = ?, Text = ? WHERE rowid = ?");
    bindAll(s, utf8(r.Title), utf8(r.Text), r.rowid);
    s.exec();
}

}  // namespace qd::store
