// The name of the program's desktop file (without ".desktop"), which is
// also the name of its icon: the desktop ties the windows and the
// notifications of Quillday and of quillday-reminders to it.
#pragma once

#include <QString>

namespace qd::platform {

inline const QString DesktopEntry = QStringLiteral("org.quillday.Quillday");

}  // namespace qd::platform
