// The range print's document: the appointments and/or to-do items of a span
// of days, one line each, with their details when asked for.
#pragma once

#include "platform/Printer.h"
#include "shared/Date.h"
#include "store/Rows.h"

#include <QString>

#include <functional>
#include <vector>

namespace qd::store {
class Database;
}

namespace qd::printing {

struct RangeRequest {
    Date first;               // the first and last day listed, both whole days
    Date last;
    bool appointments = true;
    bool toDos = true;
    bool openOnly = false;    // leave out struck-out appointments and completed items
    bool details = false;     // print each entry's details under it
};

// The heading's line naming what is listed, e.g. "   All Appointments".
QString selectionLine(const RangeRequest& request);

struct RangeEntries {
    std::vector<store::Appointment> appointments;  // by day and time of day
    std::vector<store::ToDoItem> toDos;
};

// The entries the request lists, each kind only when asked for. StoreError
// when the file cannot give them.
RangeEntries readRange(store::Database& db, const RangeRequest& request);

enum class ListingOutcome { Printed, NotPrinted, Cancelled };

// Asked now and then with the entries printed so far and all of them, the
// last time with all printed, before the document is sent; false stops the
// listing.
using KeepGoing = std::function<bool(int done, int total)>;

// Prints the listing of `entries` as one document and ends it. A listing
// stopped by `keepGoing` is dropped whole: nothing of it is printed or saved.
ListingOutcome PrintRangeListing(platform::Printer& printer, const QString& userName, const RangeRequest& request,
                                 const RangeEntries& entries, const KeepGoing& keepGoing = {});

}  // namespace qd::printing
