// Copies of calendar files. A copy is written to a temporary file beside the
// target, checked, then renamed over the target: the target is either left
// as it was or replaced by a complete, consistent copy. No journal is ever
// left beside a file it does not belong to.
#pragma once

#include "store/LongWork.h"

#include <QString>

#include <functional>

namespace SQLite {
class Database;
}

namespace qd::store {

class Database;

// A copy of the open database, taken with SQLite's online backup, so it holds
// every committed row even while the file is in use. Throws StoreError.
void copyOpenDatabase(Database& source, const QString& targetPath);

// Changes a finished copy before it is checked and takes the target's place.
using CopyAdjustment = std::function<void(SQLite::Database& copy, const KeepGoing& keepGoing)>;

// The same copy, changed by `adjust` first: the target is either left as it
// was or holds the changed copy, never the copy unchanged. Throws StoreError,
// or Cancelled when `keepGoing` said no (the target is then left as it was).
void copyOpenDatabase(Database& source, const QString& targetPath, const CopyAdjustment& adjust,
                      const KeepGoing& keepGoing);

// A byte copy of a calendar file that is not open (a back-up being restored,
// the blank template). Throws StoreError.
void copyClosedFile(const QString& sourcePath, const QString& targetPath);

// Removes the temporaries that copies onto calendar files ("*.mdb") in
// `folderPath` left behind after a crash: at once for a target no running
// Quillday holds and for `openCalendar` (nothing copies onto it), after a
// minute for any other (every copy does so before it starts, and the
// program at start-up beside its calendar).
void removeLeftoverCopies(const QString& folderPath, const QString& openCalendar = {});

}  // namespace qd::store
