#include "store/TextSearch.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/RowAccess.h"
#include "store/RowMapping.h"
#include "store/SqliteFailure.h"
#include "store/StoreError.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace qd::store {
namespace {

// The test gets the text's bytes as the file holds them (UTF-8, unless
// another program stored something else), so that it decodes only what it
// cannot decide on the bytes. Taken as a BLOB they need no closing zero,
// which SQLite would otherwise add to a copy of every text.
void callTextTest(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto& test = *static_cast<const TextTest*>(sqlite3_user_data(context));
    const auto* text = static_cast<const char*>(sqlite3_value_blob(arguments[0]));
    const int bytes = sqlite3_value_bytes(arguments[0]);
    try {
        sqlite3_result_int(context, test(QByteArrayView(text, text ? bytes : 0)) ? 1 : 0);
    } catch (...) {
        sqlite3_result_error(context, "the text test failed", -1);
    }
}

// The text test is known to the connection only while one search runs.
// Statements stored in the file (views, triggers) may never call it.
class RegisteredTextTest {
public:
    RegisteredTextTest(Database& db, const TextTest& test) : db_(db)
    {
        check(sqlite3_create_function_v2(handle(), TextTestFunction, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                         const_cast<TextTest*>(&test), callTextTest, nullptr, nullptr, nullptr));
    }
    ~RegisteredTextTest()
    {
        sqlite3_create_function_v2(handle(), TextTestFunction, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    }
    RegisteredTextTest(const RegisteredTextTest&) = delete;
    RegisteredTextTest& operator=(const RegisteredTextTest&) = delete;

private:
    sqlite3* handle() { return Connection::of(db_).getHandle(); }
    void check(int result)
    {
        if (result != SQLITE_OK)
            throw StoreError(QStringLiteral("the search could not be prepared: %1")
                                 .arg(QString::fromUtf8(sqlite3_errstr(result))));
    }

    Database& db_;
};

template <class Row>
Query<Row> searchQuery(const queries::SearchFilter& filter, const std::optional<queries::SearchLead>& lead);
template <>
Query<Appointment> searchQuery(const queries::SearchFilter& filter, const std::optional<queries::SearchLead>& lead)
{
    return queries::appointmentSearch(filter, lead);
}
template <>
Query<ToDoItem> searchQuery(const queries::SearchFilter& filter, const std::optional<queries::SearchLead>& lead)
{
    return queries::toDoSearch(filter, lead);
}

// The first day that holds an entry; nothing when none does. A row another
// tool stored outside the days a calendar holds is no day to start from.
template <class Row>
std::optional<Date> earliestDay(Database& db)
{
    try {
        SQLite::Statement query(Connection::of(db), std::string("SELECT min(Date) FROM ") + RowMapping<Row>::table
                                              + " WHERE Date BETWEEN ? AND ?");
        query.bind(1, FirstCalendarDay.wholeDay());
        query.bind(2, LastCalendarDay.wholeDay());
        query.executeStep();
        if (query.getColumn(0).isNull())
            return std::nullopt;
        return Date::fromDayNumber(query.getColumn(0).getInt64());
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

// A long search begins with its first few hundred entries by time, whatever
// days they take: one whose hits lie close together ("*" finds every entry)
// ends there at its limit, having looked each of them up through the time
// index. Only a search still short of it reads the rest of the range, in
// the table's stored order.
constexpr int LeadRows = 300;

// The day after that of the LeadRows-th entry from `start` on, read from the
// time index alone; the day after the last one when there are fewer.
template <class Row>
Date leadEnd(Database& db, Date start)
{
    try {
        SQLite::Statement query(Connection::of(db), std::string("SELECT Time FROM ") + RowMapping<Row>::table
                                              + " WHERE Time >= ? ORDER BY Time LIMIT 1 OFFSET ?");
        query.bind(1, start.wholeDay());
        query.bind(2, LeadRows - 1);
        const Date afterLast = LastCalendarDay.addDays(1);
        if (!query.executeStep())
            return afterLast;
        // A time another program stored past every calendar day ends the
        // lead where the calendar ends.
        const double time = query.getColumn(0).getDouble();
        if (!(time < double(LastCalendarDay.wholeDay())))
            return afterLast;
        return Date::fromDayNumber(std::int64_t(std::floor(time)) + 1);
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

}  // namespace

template <class Row>
std::vector<Row> searchRows(Database& db, const queries::SearchFilter& filter, const TextTest& test)
{
    RegisteredTextTest registered(db, test);
    if (queries::isShortRange(filter))
        return selectRows(db, searchQuery<Row>(filter, std::nullopt));
    queries::SearchFilter range = filter;
    range.from = filter.from ? filter.from : earliestDay<Row>(db);
    if (!range.from)
        return {};
    // Searching every date ends at the last day a calendar holds, so a row
    // another tool stored past it is passed over instead of failing the read.
    if (!range.through)
        range.through = LastCalendarDay;
    if (*range.through < *range.from)
        return {};
    queries::SearchLead lead{*range.from, std::min(leadEnd<Row>(db, *range.from), range.through->addDays(1))};
    std::vector<Row> rows = selectRows(db, searchQuery<Row>(range, lead));

    if (filter.limit >= 0)
        range.limit = filter.limit - int(rows.size());
    if (range.limit == 0)
        return rows;
    lead.inside = false;
    std::vector<Row> later = selectRows(db, searchQuery<Row>(range, lead));
    rows.insert(rows.end(), later.begin(), later.end());
    return rows;
}

template std::vector<Appointment> searchRows<Appointment>(Database&, const queries::SearchFilter&, const TextTest&);
template std::vector<ToDoItem> searchRows<ToDoItem>(Database&, const queries::SearchFilter&, const TextTest&);

}  // namespace qd::store
