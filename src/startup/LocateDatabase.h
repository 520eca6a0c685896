// Finding the calendar file at start-up, with the user's help when it is
// missing: locate another file, or restore a back-up to a new place.
#pragma once

#include <QString>

class QWidget;

namespace qd::startup {

// Sets vars().DatabasePath to `location`, made absolute when the file is
// there and usable. Otherwise offers frmDBNotFound over `owner` and follows
// the choice through the file dialogs (a restore copies the back-up first).
// True when vars().DatabasePath now names a usable calendar file; false on
// Quit, a cancelled or unusable pick, or a failed copy. A file the store
// refuses is never written to.
bool LocateDatabase(const QString& location, QWidget* owner);

}  // namespace qd::startup
