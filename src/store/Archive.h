// Moving old entries out of the open calendar into an archive file. The
// archive is written whole, then checked, and only then are the entries
// deleted from the open calendar, all at once: an entry is never in neither
// file, and a failure half way leaves the open calendar as it was.
#pragma once

#include "shared/Date.h"
#include "store/LongWork.h"

#include <QString>

namespace qd::store {

class Database;

// Replaces `archivePath` whole with a copy of `open` that keeps only the
// appointments and to-do items dated before `cutOff` (special days, help
// pages and settings are copied unchanged). Throws StoreError (also for the
// targets CopyTarget refuses), or Cancelled; either way the archive file is
// left as it was.
void writeArchive(Database& open, const QString& archivePath, Date cutOff, const KeepGoing& keepGoing);

// Deletes from `open` every appointment and to-do item dated before
// `cutOff`, in one transaction, once the calendar at `archivePath` is seen to
// hold, for each kind, exactly as many entries, all of them dated before the
// cut-off. Throws StoreError or Cancelled, with nothing deleted.
void deleteArchivedEntries(Database& open, const QString& archivePath, Date cutOff, const KeepGoing& keepGoing);

}  // namespace qd::store
