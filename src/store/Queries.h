// Every record source the windows use. Days are whole days (Date::wholeDay:
// a moment at noon or later is still its own day, as the writers store it)
// and always travel as bound parameters; nothing typed by the user becomes
// SQL text.
#pragma once

#include "shared/Date.h"
#include "store/Query.h"
#include "store/Rows.h"

#include <optional>

namespace qd::store::queries {

// One day's entries by slot or row.
Query<Appointment> appointmentsOnDay(Date day);
Query<ToDoItem> toDosOnDay(Date day);

// Days from `first` up to, but not including, `end`.
Query<Appointment> appointmentsFromUntil(Date first, Date end);
Query<ToDoItem> toDosFromUntil(Date first, Date end);

// Days from `first` through `last`; with `openOnly`, only entries not struck
// out (not completed).
Query<Appointment> appointmentsFromThrough(Date first, Date last, bool openOnly = false);
Query<ToDoItem> toDosFromThrough(Date first, Date last, bool openOnly = false);

// Everything from a day on, or before it.
Query<Appointment> appointmentsFrom(Date day);
Query<Appointment> appointmentsBefore(Date day);
Query<ToDoItem> toDosFrom(Date day);
Query<ToDoItem> toDosBefore(Date day);

// A text search: the entries whose searched field passes the caller's text
// test (searchRows, TextSearch.h), in time order, at most `limit` of them.
// The text itself never becomes part of the query.
enum class SearchedField {
    Text,
    Memo,  // details: only entries whose Details flag is set
};
struct SearchFilter {
    SearchedField field = SearchedField::Text;
    bool openOnly = false;          // not struck out / not completed
    std::optional<Date> from;       // Date >= from
    std::optional<Date> through;    // Date <= through
    int limit = -1;                 // at most this many hits; -1: no limit
};
// A search over a long range reads in two parts: first the rows whose Time
// lies in its lead, walked in time order through the time index so that it
// ends at its limit without reading further; then, if still short of it,
// all the others. A short range is read at once.
struct SearchLead {
    Date from;            // Time >= from
    Date end;             // Time < end
    bool inside = true;   // the lead itself, or every row outside it
};
Query<Appointment> appointmentSearch(const SearchFilter& filter, const std::optional<SearchLead>& lead = {});
Query<ToDoItem> toDoSearch(const SearchFilter& filter, const std::optional<SearchLead>& lead = {});
// A range of at most about a year: its search finds its days through the
// date index. Any longer one reads the table in its stored order.
bool isShortRange(const SearchFilter& filter);

// The whole appointment table, for finding an entry by its start.
Query<Appointment> allAppointments();

Query<SpecialDay> specialDaysInCalendarOrder();
Query<Settings> settingsRow();
// Stored order is page order.
Query<HelpPage> helpPages();

}  // namespace qd::store::queries
