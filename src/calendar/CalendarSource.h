// How a calendar view finds the open calendar file: asked at each event and
// never kept, since another file may be opened while the view stays on the
// screen. Null while no calendar is open (between two start-ups).
#pragma once

#include <functional>

namespace qd::store {
class Database;
}

namespace qd::calendar {

using CalendarSource = std::function<store::Database*()>;

}  // namespace qd::calendar
