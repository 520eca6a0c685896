// How a window reaches the calendar file at each of its events. The main
// window owns the open file and may switch it, so a window asks for it
// whenever it reads or writes and never keeps it between events.
#pragma once

#include <functional>

namespace qd::store {
class Database;
}

namespace qd::calendar {

using OpenCalendar = std::function<store::Database&()>;

}  // namespace qd::calendar
