// One two-way sync of a calendar file with its CalDAV calendar: what the
// server changed comes in, then what changed here goes out, each object
// written only over the version the sync has seen. The calendar's entries
// and the sync's own records change in the same transaction, so a sync cut
// short anywhere (network gone, a time-out, the process killed) leaves a
// state from which the next one simply goes on.
#pragma once

#include "shared/Date.h"
#include "store/SyncRecords.h"
#include "sync/SyncReport.h"

namespace qd::store {
class Database;
}

namespace qd::sync {

struct SyncOptions {
    int timeoutMs = 30000;        // the longest silence of one request
    Date today;                   // recurring events are repeated over a year either side of it
};

// Runs one sync; the report says what it did, or why it stopped. The report
// is kept as the calendar's last result. Throws StoreError when the calendar
// file itself cannot be read or written.
SyncReport syncNow(store::Database& db, const store::SyncSetup& setup, const QString& password, const SyncOptions& options);

}  // namespace qd::sync
