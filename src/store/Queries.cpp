#include "store/Queries.h"

#include "store/TextSearch.h"

#include <string>

namespace qd::store::queries {
namespace {

constexpr const char* ByTime = " ORDER BY Time";

template <class Row>
Query<Row> byDays(const char* where, std::initializer_list<Date> days, const char* extra = "")
{
    Query<Row> query{std::string("WHERE ") + where + extra + ByTime, {}};
    for (Date day : days)
        query.parameters.push_back(day.wholeDay());
    return query;
}

// Over a short range the (Date, FormLocation) index finds the few rows
// cheaply. Over a longer one, or none, a lookup per row through an index
// costs far more than reading the table in its stored order, which on a file
// edited over the years has nothing to do with the order of the dates.
constexpr std::int64_t IndexedRangeDays = 366;

template <class Row>
Query<Row> search(const SearchFilter& filter, const std::optional<SearchLead>& lead, const char* openCondition)
{
    std::string where;
    Query<Row> query;
    const auto add = [&](const std::string& condition) { where += (where.empty() ? "WHERE " : " AND ") + condition; };
    if (filter.openOnly)
        add(openCondition);
    if (filter.field == SearchedField::Memo)
        add("Details = -1");
    // In the lead the date bounds only filter ("+Date"), so that the time
    // index is the one that finds the rows, already in order.
    const bool inLead = lead && lead->inside;
    const std::string date = inLead ? "+Date" : "Date";
    if (filter.from) {
        add(date + " >= ?");
        query.parameters.push_back(filter.from->wholeDay());
    }
    if (filter.through) {
        add(date + " <= ?");
        query.parameters.push_back(filter.through->wholeDay());
    }
    if (lead) {
        add(lead->inside ? "Time >= ? AND Time < ?" : "NOT (Time >= ? AND Time < ?)");
        query.parameters.push_back(lead->from.wholeDay());
        query.parameters.push_back(lead->end.wholeDay());
    }
    add(std::string(TextTestFunction) + (filter.field == SearchedField::Memo ? "(Memo)" : "(Text)"));
    query.clause = (inLead || isShortRange(filter) ? "" : "NOT INDEXED ") + where + ByTime + " LIMIT ?";
    query.parameters.push_back(filter.limit);
    return query;
}

// Over a long span most of the table qualifies: reading the table in its
// own order beats a lookup in the date index for every row.
constexpr std::int64_t LongSpanDays = 366;

const char* fromThrough(Date first, Date last)
{
    return last.wholeDay() - first.wholeDay() > LongSpanDays ? "+Date >= ? AND +Date <= ?" : "Date >= ? AND Date <= ?";
}

const char* fromUntil(Date first, Date end)
{
    return end.wholeDay() - first.wholeDay() > LongSpanDays + 1 ? "+Date >= ? AND +Date < ?" : "Date >= ? AND Date < ?";
}

}  // namespace

Query<Appointment> appointmentsOnDay(Date day) { return byDays<Appointment>("Date = ?", {day}); }
Query<ToDoItem> toDosOnDay(Date day) { return byDays<ToDoItem>("Date = ?", {day}); }

Query<Appointment> appointmentsFromUntil(Date first, Date end)
{
    return byDays<Appointment>(fromUntil(first, end), {first, end});
}
Query<ToDoItem> toDosFromUntil(Date first, Date end)
{
    return byDays<ToDoItem>(fromUntil(first, end), {first, end});
}

Query<Appointment> appointmentsFromThrough(Date first, Date last, bool openOnly)
{
    return byDays<Appointment>(fromThrough(first, last), {first, last}, openOnly ? " AND Strikethru = 0" : "");
}
Query<ToDoItem> toDosFromThrough(Date first, Date last, bool openOnly)
{
    return byDays<ToDoItem>(fromThrough(first, last), {first, last}, openOnly ? " AND Completed = 0" : "");
}

Query<Appointment> appointmentsFrom(Date day) { return byDays<Appointment>("Date >= ?", {day}); }
Query<Appointment> appointmentsBefore(Date day) { return byDays<Appointment>("Date < ?", {day}); }
Query<ToDoItem> toDosFrom(Date day) { return byDays<ToDoItem>("Date >= ?", {day}); }
Query<ToDoItem> toDosBefore(Date day) { return byDays<ToDoItem>("Date < ?", {day}); }

Query<Appointment> appointmentSearch(const SearchFilter& filter, const std::optional<SearchLead>& lead)
{
    return search<Appointment>(filter, lead, "Strikethru = 0");
}
Query<ToDoItem> toDoSearch(const SearchFilter& filter, const std::optional<SearchLead>& lead)
{
    return search<ToDoItem>(filter, lead, "Completed = 0");
}

bool isShortRange(const SearchFilter& filter)
{
    return filter.from && filter.through && filter.through->wholeDay() - filter.from->wholeDay() <= IndexedRangeDays;
}

Query<Appointment> allAppointments() { return {}; }
// Two days on one date keep the order they were added in.
Query<SpecialDay> specialDaysInCalendarOrder() { return {"ORDER BY Month, Day, rowid", {}}; }
Query<Settings> settingsRow() { return {}; }
Query<HelpPage> helpPages() { return {"ORDER BY rowid", {}}; }

}  // namespace qd::store::queries
