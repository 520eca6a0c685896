// A fresh calendar with the test doubles installed, set to show `day` while
// the computer's clock reads `now`.
#pragma once

#include "store/SettingsHolder.h"
#include "support/TestDatabase.h"
#include "support/TestServices.h"

#include <memory>

namespace qd::dayview {
class frmDisplayDay;
}
namespace qd::startup {
class mdiStart;
}

namespace qd::test {

struct DayFixture {
    DayFixture(Date day, Date now, const QString& userName = {});

    // A day view on the fixture's calendar whose slot and row requests open
    // the editors over it, as the main window wires them.
    std::unique_ptr<dayview::frmDisplayDay> dayView();
    // The main window on its own connection to the fixture's calendar.
    startup::mdiStart* openMainWindow();

    TestServices services;
    TestDatabase file;
    // The settings row of `file`, as the main window holds it for its windows.
    store::SettingsHolder settings{file.db()};
};

}  // namespace qd::test
