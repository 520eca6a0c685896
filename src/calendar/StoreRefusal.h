// How every window tells the user that the calendar file refused a read or
// a write: the window's own words for what failed, then the file's reason.
#pragma once

#include <QString>

#include <functional>

namespace qd::calendar {

// Runs `work`; false when the calendar file refused it, after showing
// `lead` followed by the file's reason under `title`, with the exclamation
// mark. Nothing else is caught.
bool tryOrTell(const std::function<void()>& work, const QString& lead, const QString& title);

}  // namespace qd::calendar
