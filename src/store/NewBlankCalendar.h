// A new, empty calendar: a copy of the blank template. The new file is not
// opened; the user switches to it when he wants.
#pragma once

#include <QString>

namespace qd::store {

class Database;

// Copies the template at `templatePath` to `targetPath`. Throws StoreError
// when the template is not a blank calendar, or when the target is the open
// calendar `open`, the template or held by another program.
void createBlankCalendar(Database& open, const QString& templatePath, const QString& targetPath);

}  // namespace qd::store
