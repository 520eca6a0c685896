// "Last sync: 3/2/2027 9:30:00 AM, pulled 1, pushed 0, ...", as the
// calendar file records it, so that a sync by quillday-sync shows too.
#pragma once

#include <QString>

#include <optional>

namespace qd::store {
class Database;
}

namespace qd::maintenance {

// Nothing when the calendar does not sync (or cannot be read now).
std::optional<QString> lastSyncText(store::Database& db);

}  // namespace qd::maintenance
