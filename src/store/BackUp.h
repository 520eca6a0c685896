// A complete copy of the open calendar under another name (a back-up, or
// the archive before it is pruned), and a back-up restored.
#pragma once

#include <QString>

namespace qd::store {

class Database;

// Replaces `targetPath` whole with a checked copy of `open`, which stays in
// use. Throws StoreError, also for a target that is the open calendar, the
// blank template or held by another program (CopyTarget).
void backUpCalendar(Database& open, const QString& targetPath);

// Replaces `targetPath` whole with the back-up at `backUpPath`, while no
// calendar is open. Throws StoreError, also for a target that is the blank
// template or open in a running Quillday (CopyTarget).
void restoreBackUp(const QString& backUpPath, const QString& targetPath);

}  // namespace qd::store
