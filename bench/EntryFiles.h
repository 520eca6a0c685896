// A calendar's entries as one iCalendar file per object, as the sync would
// put them on a server (the same mapping): the folder a second sync client
// pushes from, or a server's storage written directly.
#pragma once

#include <QString>

namespace qd::store {
class Database;
}

namespace qd::bench {

// Writes every entry of `calendar`, which never synced (an empty set-up
// is written into one never set up), into `folder` as "<UID>.ics", a
// VCALENDAR with the one event or to-do; the number of files written.
int writeEntryFiles(store::Database& calendar, const QString& folder);

}  // namespace qd::bench
