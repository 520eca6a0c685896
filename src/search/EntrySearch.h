// One search as the search window asks for it: which box the text came from,
// the date bounds and the open-only switch; its hits, and the lines the
// results window lists for them.
#pragma once

#include "shared/Date.h"

#include <QString>

#include <cstdint>

#include <optional>
#include <vector>

namespace qd::store {
class Database;
}

namespace qd::search {

// The four text boxes, in the order in which the first one holding text decides.
enum class SearchBox { AppointmentText, AppointmentDetails, ToDoText, ToDoDetails };

inline bool searchesAppointments(SearchBox box)
{
    return box == SearchBox::AppointmentText || box == SearchBox::AppointmentDetails;
}

struct SearchRequest {
    SearchBox box = SearchBox::AppointmentText;
    QString text;                   // as typed; "*" stands for any run of characters
    bool openOnly = false;          // not completed to-do items or not struck-out appointments only
    std::optional<Date> from;       // no bound when empty; both bounds inclusive
    std::optional<Date> through;
};

// A search stops at this many hits.
constexpr int SearchHitLimit = 255;

struct SearchHit {
    Date date;
    Date time;
    int FormLocation = 0;  // slot 0..28 or row 0..23
    QString Text;
    bool flag = false;     // struck out (appointments) or completed (to-do items)
};

// The first SearchHitLimit hits by time. Throws store::StoreError when the file fails.
std::vector<SearchHit> findHits(store::Database& db, const SearchRequest& request);

// The entries of the searched kind that another tool stored on days no
// calendar holds (before the year 100 or after 9999) and that `request`,
// having no bound on that side, passes over. Throws store::StoreError.
std::int64_t passedOver(store::Database& db, const SearchRequest& request);

// The list line of a hit: "03/07/01    02:30 PM    y    Dentist" for an
// appointment, "03/07/01        03      y    Call plumber" for a to-do item.
QString hitLine(const SearchHit& hit, bool appointment);

// The results window's caption: "Search Results: find  ' dentist '  in Appointment text".
QString resultsCaption(const SearchRequest& request);

}  // namespace qd::search
