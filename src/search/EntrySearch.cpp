/*
 * Turns a search request into a store query and its rows into hits and display lines. The box
 * decides both the table, appointments or to-do items, and the field, text or details; findHits
 * passes the store a filter and a text test and converts the rows that come back. passedOver
 * counts separately what an unbounded search leaves out.
 */
#include "search/EntrySearch.h"

#include "search/TextPattern.h"
#include "shared/Format.h"
#include "store/EntryDays.h"
#include "store/TextSearch.h"

namespace qd::search {
namespace {

using store::queries::SearchedField;

store::queries::SearchFilter filterOf(const SearchRequest& request)
{
    const bool details = request.box == SearchBox::AppointmentDetails || request.box == SearchBox::ToDoDetails;
    return {details ? SearchedField::Memo : SearchedField::Text, request.openOnly, request.from, request.through,
            SearchHitLimit};
}

SearchHit hitOf(const store::Appointment& row)
{
    return {row.date, row.time, row.FormLocation, row.Text, row.Strikethru};
}

SearchHit hitOf(const store::ToDoItem& row)
{
    return {row.date, row.time, row.FormLocation, row.Text, row.Completed};
}

// Overload resolution picks the hitOf for the row type, which maps Strikethru or Completed to the
// one flag.
template <class Row>
std::vector<SearchHit> hitsOf(const std::vector<Row>& rows)
{
    std::vector<SearchHit> hits;
    hits.reserve(rows.size());
    for (const Row& row : rows)
        hits.push_back(hitOf(row));
    return hits;
}

QString flagMark(bool flag)
{
    return flag ? QStringLiteral("y") : QStringLiteral("  ");
}

// Each caption starts with the quote mark that closes the one opened in resultsCaption.
QString searchedFieldCaption(SearchBox box)
{
    switch (box) {
    case SearchBox::AppointmentText: return QStringLiteral(" '  in Appointment text");
    case SearchBox::AppointmentDetails: return QStringLiteral(" '  in Appt. details");
    case SearchBox::ToDoText: return QStringLiteral(" '  in To Do item text");
    case SearchBox::ToDoDetails: return QStringLiteral(" '  in To Do details");
    }
    return {};
}

}  // namespace

std::vector<SearchHit> findHits(store::Database& db, const SearchRequest& request)
{
    const TextPattern pattern(request.text);
    // The test holds the pattern by reference, so it must not outlive this call; both searches
    // return finished rows before the pattern goes.
    const store::TextTest test = [&pattern](QByteArrayView text) { return pattern.matchesUtf8(text); };
    const store::queries::SearchFilter filter = filterOf(request);
    if (searchesAppointments(request.box))
        return hitsOf(store::searchRows<store::Appointment>(db, filter, test));
    return hitsOf(store::searchRows<store::ToDoItem>(db, filter, test));
}

std::int64_t passedOver(store::Database& db, const SearchRequest& request)
{
    const auto kind = searchesAppointments(request.box) ? store::EntryKind::Appointment : store::EntryKind::ToDo;
    // An empty bound becomes true, asking for the count on that side. With from set and through
    // empty, only days past the calendar's end are counted.
    return store::entriesOnDaysNoCalendarHolds(db, kind, !request.from, !request.through);
}

QString hitLine(const SearchHit& hit, bool appointment)
{
    const QString gap = QStringLiteral("    ");
    // Date and clock time both come from hit.time; hit.date is used only for to-do items.
    if (appointment)
        return Format(hit.time, u"mm/dd/yy    Hh:Mm AM/PM") + gap + flagMark(hit.flag) + gap + hit.Text;
    // Rows count from 0 but are listed from 1, so FormLocation 2 prints as "03".
    return Format(hit.date, u"mm/dd/yy") + gap + gap + Format(hit.FormLocation + 1, u"00") + QStringLiteral("      ")
           + flagMark(hit.flag) + gap + hit.Text;
}

QString resultsCaption(const SearchRequest& request)
{
    return QStringLiteral("Search Results: find  ' ") + request.text + searchedFieldCaption(request.box);
}

}  // namespace qd::search
