// Finding the calendar file at start-up, with the user's help when it is
// missing: locate another file, or restore a back-up to a new place.
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace qd::store {
class Database;
}

namespace qd::startup {

// Opens the calendar at `location` and sets vars().DatabasePath to its
// absolute path. When it is missing or unusable, offers frmDBNotFound over
// `owner` and follows the choice through the file dialogs (a restore copies
// the back-up first). The open calendar, or null on Quit, a cancelled or
// unusable pick, or a failed copy; the user has been told why. A file the
// store refuses is never written to. With `refused` the file at `location`
// is known to be unusable and the choices are offered at once.
std::unique_ptr<store::Database> LocateDatabase(const QString& location, QWidget* owner, bool refused = false);

}  // namespace qd::startup
