#include "store/RowMapping.h"

#include "shared/Format.h"
#include "store/StoreError.h"

#include <cmath>
#include <string>

namespace qd::store {
namespace {

constexpr int True = -1;
constexpr int False = 0;

int boolean(bool value) { return value ? True : False; }
bool boolean(const SQLite::Column& column) { return column.getInt() != False; }
QByteArray bytes(const SQLite::Column& column)
{
    const auto* data = static_cast<const char*>(column.getBlob());  // before getBytes(), as SQLite asks
    return QByteArray(data, column.getBytes());
}
QString text(const QByteArray& stored) { return QString::fromUtf8(stored); }
QString text(const SQLite::Column& column) { return text(bytes(column)); }
std::string utf8(const QString& value) { return value.toStdString(); }

// The bytes an entry's text field is written and found by: those it was
// read as while it still reads as them, so that text another program stored
// as invalid UTF-8 or as a BLOB is neither lost by a change of another field
// nor mistaken for a change made elsewhere.
std::string storedForm(const QString& value, const QByteArray& read)
{
    return text(read) == value ? read.toStdString() : utf8(value);
}

// Binds the values in order, from parameter `first` on; the next index.
template <class... Values>
int bindFrom(SQLite::Statement& statement, int first, const Values&... values)
{
    int index = first;
    (statement.bind(index++, values), ...);
    return index;
}

template <class... Values>
void bindAll(SQLite::Statement& statement, const Values&... values)
{
    bindFrom(statement, 1, values...);
}

// Stored values outside the years 100 to 9999 were written by another tool;
// converting them would overflow.
constexpr std::int64_t FirstDayNumber = FirstCalendarDay.wholeDay();
constexpr std::int64_t LastDayNumber = LastCalendarDay.wholeDay();

std::int64_t checkedDay(std::int64_t day)
{
    if (day < FirstDayNumber || day > LastDayNumber)
        throw StoreError(QStringLiteral("the calendar file holds a date outside the years 100 to 9999 (day number %1)")
                             .arg(day),
                         StoreError::Kind::Damaged);
    return day;
}

// The day an entry is written on. A window may still reach past the years
// the file can read back (the copy picker's months); an entry stored out there would make every read that
// meets it fail, the searches over all dates among them.
std::int64_t storableDay(Date day)
{
    if (!isCalendarDay(day))
        throw StoreError(QStringLiteral("a calendar holds only the years 100 to 9999, so no entry can be stored on %1")
                             .arg(ShortDate(day)));
    return day.wholeDay();
}

Date storedDay(const SQLite::Column& column)
{
    return Date::fromDayNumber(checkedDay(column.getInt64()));
}

Date storedTime(const SQLite::Column& column)
{
    const double ole = column.getDouble();
    // The whole part is the day: before the epoch the time of day counts
    // forward from it, so 1 January 100 at 6:00a is -657434.25.
    const double day = std::trunc(ole);
    if (!(day >= double(FirstDayNumber) && day <= double(LastDayNumber)))
        throw StoreError(QStringLiteral("the calendar file holds a time outside the years 100 to 9999 (%1)").arg(ole),
                         StoreError::Kind::Damaged);
    return Date::fromOle(ole);
}

}  // namespace

Appointment RowMapping<Appointment>::read(SQLite::Statement& q)
{
    const StoredTexts stored{bytes(q.getColumn(5)), bytes(q.getColumn(6))};
    return {q.getColumn(0).getInt64(), storedDay(q.getColumn(1)), storedTime(q.getColumn(2)),
            q.getColumn(3).getInt(), q.getColumn(4).getInt(),
            text(stored.Text), text(stored.Memo), boolean(q.getColumn(7)), boolean(q.getColumn(8)), stored};
}

const char* const RowMapping<Appointment>::insertion =
    "INSERT INTO Appointments (Date, Time, FormLocation, additionaltimeperiods, "
    "Text, Memo, Details, Strikethru) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

void RowMapping<Appointment>::bindInsert(SQLite::Statement& s, const Appointment& r)
{
    bindAll(s, storableDay(r.date), r.time.ole(), r.FormLocation, r.additionaltimeperiods,
            storedForm(r.Text, r.stored.Text), storedForm(r.Memo, r.stored.Memo), boolean(r.Details),
            boolean(r.Strikethru));
}

const char* const RowMapping<Appointment>::assignments =
    "Date = ?, Time = ?, FormLocation = ?, additionaltimeperiods = ?, Text = ?, Memo = ?, Details = ?, Strikethru = ?";

int RowMapping<Appointment>::bindValues(SQLite::Statement& s, int first, const Appointment& r)
{
    return bindFrom(s, first, storableDay(r.date), r.time.ole(), r.FormLocation, r.additionaltimeperiods,
                    storedForm(r.Text, r.stored.Text), storedForm(r.Memo, r.stored.Memo), boolean(r.Details),
                    boolean(r.Strikethru));
}

// A NULL, which only another tool writes, is read as 0, no text or false;
// the match takes it so too, or the entry could never be changed or deleted.
// Texts are compared as bytes, whether stored as TEXT or as a BLOB.
#define QD_SAME_BYTES(column) {column, "CAST(IFNULL(" column ", '') AS BLOB) = CAST(? AS BLOB)"}

const std::vector<MatchCondition> RowMapping<Appointment>::match = {
    {"Date", "Date = ?"},
    {"FormLocation", "FormLocation = ?"},
    {"additionaltimeperiods", "IFNULL(additionaltimeperiods, 0) = ?"},
    QD_SAME_BYTES("Text"),
    QD_SAME_BYTES("Memo"),
    {"Details", "(IFNULL(Details, 0) <> 0) = ?"},
    {"Strikethru", "(IFNULL(Strikethru, 0) <> 0) = ?"},
};

void RowMapping<Appointment>::bindMatch(SQLite::Statement& s, int first, const Appointment& r)
{
    bindFrom(s, first, std::int64_t(r.date.wholeDay()), r.FormLocation, r.additionaltimeperiods,
             storedForm(r.Text, r.stored.Text), storedForm(r.Memo, r.stored.Memo), int(r.Details), int(r.Strikethru));
}

ToDoItem RowMapping<ToDoItem>::read(SQLite::Statement& q)
{
    const StoredTexts stored{bytes(q.getColumn(4)), bytes(q.getColumn(5))};
    return {q.getColumn(0).getInt64(), storedDay(q.getColumn(1)), storedTime(q.getColumn(2)), q.getColumn(3).getInt(),
            text(stored.Text), text(stored.Memo), boolean(q.getColumn(6)), boolean(q.getColumn(7)), stored};
}

const char* const RowMapping<ToDoItem>::insertion =
    "INSERT INTO ToDo (Date, Time, FormLocation, Text, Memo, Details, Completed) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";

void RowMapping<ToDoItem>::bindInsert(SQLite::Statement& s, const ToDoItem& r)
{
    bindAll(s, storableDay(r.date), r.time.ole(), r.FormLocation, storedForm(r.Text, r.stored.Text),
            storedForm(r.Memo, r.stored.Memo), boolean(r.Details), boolean(r.Completed));
}

const char* const RowMapping<ToDoItem>::assignments =
    "Date = ?, Time = ?, FormLocation = ?, Text = ?, Memo = ?, Details = ?, Completed = ?";

int RowMapping<ToDoItem>::bindValues(SQLite::Statement& s, int first, const ToDoItem& r)
{
    return bindFrom(s, first, storableDay(r.date), r.time.ole(), r.FormLocation, storedForm(r.Text, r.stored.Text),
                    storedForm(r.Memo, r.stored.Memo), boolean(r.Details), boolean(r.Completed));
}

const std::vector<MatchCondition> RowMapping<ToDoItem>::match = {
    {"Date", "Date = ?"},
    {"FormLocation", "FormLocation = ?"},
    QD_SAME_BYTES("Text"),
    QD_SAME_BYTES("Memo"),
    {"Details", "(IFNULL(Details, 0) <> 0) = ?"},
    {"Completed", "(IFNULL(Completed, 0) <> 0) = ?"},
};

#undef QD_SAME_BYTES

void RowMapping<ToDoItem>::bindMatch(SQLite::Statement& s, int first, const ToDoItem& r)
{
    bindFrom(s, first, std::int64_t(r.date.wholeDay()), r.FormLocation, storedForm(r.Text, r.stored.Text),
             storedForm(r.Memo, r.stored.Memo), int(r.Details), int(r.Completed));
}

Settings RowMapping<Settings>::read(SQLite::Statement& q)
{
    return {q.getColumn(0).getInt64(), text(q.getColumn(1)), q.getColumn(2).getInt(), q.getColumn(3).getInt(),
            q.getColumn(4).getInt(), boolean(q.getColumn(5))};
}

const char* const RowMapping<Settings>::insertion =
    "INSERT INTO UserName (UserName, TimeAdjust, ReminderAdjust, Reminder, NeverSetUp) "
    "VALUES (?, ?, ?, ?, ?)";

void RowMapping<Settings>::bindInsert(SQLite::Statement& s, const Settings& r)
{
    bindAll(s, utf8(r.UserName), r.TimeAdjust, r.ReminderAdjust, r.Reminder, boolean(r.NeverSetUp));
}

const char* const RowMapping<Settings>::assignments = "UserName = ?, TimeAdjust = ?, ReminderAdjust = ?, Reminder = ?, NeverSetUp = ?";

int RowMapping<Settings>::bindValues(SQLite::Statement& s, int first, const Settings& r)
{
    return bindFrom(s, first, utf8(r.UserName), r.TimeAdjust, r.ReminderAdjust, r.Reminder, boolean(r.NeverSetUp));
}

const std::vector<MatchCondition> RowMapping<Settings>::match = {{"rowid", "rowid = ?"}};

void RowMapping<Settings>::bindMatch(SQLite::Statement& s, int first, const Settings& r)
{
    bindFrom(s, first, r.rowid);
}

SpecialDay RowMapping<SpecialDay>::read(SQLite::Statement& q)
{
    return {q.getColumn(0).getInt64(), q.getColumn(1).getInt(), q.getColumn(2).getInt(), text(q.getColumn(3))};
}

const char* const RowMapping<SpecialDay>::insertion =
    "INSERT INTO SpecialDays (Month, Day, Text) VALUES (?, ?, ?)";

void RowMapping<SpecialDay>::bindInsert(SQLite::Statement& s, const SpecialDay& r)
{
    bindAll(s, r.Month, r.Day, utf8(r.Text));
}

const char* const RowMapping<SpecialDay>::assignments = "Month = ?, Day = ?, Text = ?";

int RowMapping<SpecialDay>::bindValues(SQLite::Statement& s, int first, const SpecialDay& r)
{
    return bindFrom(s, first, r.Month, r.Day, utf8(r.Text));
}

const std::vector<MatchCondition> RowMapping<SpecialDay>::match = {{"rowid", "rowid = ?"}};

void RowMapping<SpecialDay>::bindMatch(SQLite::Statement& s, int first, const SpecialDay& r)
{
    bindFrom(s, first, r.rowid);
}

HelpPage RowMapping<HelpPage>::read(SQLite::Statement& q)
{
    return {q.getColumn(0).getInt64(), text(q.getColumn(1)), text(q.getColumn(2))};
}

const char* const RowMapping<HelpPage>::insertion =
    "INSERT INTO Help (Title, Text) VALUES (?, ?)";

void RowMapping<HelpPage>::bindInsert(SQLite::Statement& s, const HelpPage& r)
{
    bindAll(s, utf8(r.Title), utf8(r.Text));
}

const char* const RowMapping<HelpPage>::assignments = "Title = ?, Text = ?";

int RowMapping<HelpPage>::bindValues(SQLite::Statement& s, int first, const HelpPage& r)
{
    return bindFrom(s, first, utf8(r.Title), utf8(r.Text));
}

const std::vector<MatchCondition> RowMapping<HelpPage>::match = {{"rowid", "rowid = ?"}};

void RowMapping<HelpPage>::bindMatch(SQLite::Statement& s, int first, const HelpPage& r)
{
    bindFrom(s, first, r.rowid);
}

}  // namespace qd::store
