// One two-way sync of a calendar file with its CalDAV calendar: what the
// server changed comes in, then what changed here goes out, each object
// written only over the version the sync has seen; when new objects went
// out, the server is asked again, so that the sync goes on from after them.
// The calendar's entries and the sync's own records change in the same
// transaction, so a sync cut short anywhere (network gone, a time-out, the
// process killed) leaves a state from which the next one simply goes on.
// Objects come and go in batches, each written to the file in short
// transactions, so that the program's own saves never wait long for the
// sync.
#pragma once

#include "shared/Date.h"
#include "store/SyncRecords.h"
#include "sync/SyncReport.h"

#include <functional>

namespace qd::store {
class Database;
}

namespace qd::sync {

struct SyncOptions {
    int timeoutMs = 30000;        // the longest silence of one request
    Date today;                   // recurring events are repeated over a year either side of it
    int batchSize = 100;          // objects fetched, or written to the server, at a time
    // Called after each batch of a pull is written, before the next is
    // fetched: for tests, which write there as another program would.
    std::function<void()> afterPullBatch{};
};

// Runs one sync; the report says what it did, or why it stopped. The report
// is kept as the calendar's last result. Throws StoreError when the calendar
// file itself cannot be read or written.
SyncReport syncNow(store::Database& db, const store::SyncSetup& setup, const QString& password, const SyncOptions& options);

}  // namespace qd::sync
