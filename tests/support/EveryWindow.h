// Every window of the program, opened over a main window as the user
// would reach it, so a test can check something of all of them alike.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace qd::startup {
class mdiStart;
}

namespace qd::test {

struct TestServices;

struct WindowOpening {
    QString name;  // the window's objectName
    std::function<void(startup::mdiStart&)> open;
};

// The main window first, then every window it leads to, each opened with
// the calendar's day shown in the main window.
const std::vector<WindowOpening>& everyWindow();

// Opens `window` over `main` and hands it to `check` while it is on the
// screen (a modal one from inside its showing), then closes it. False when
// the window did not come.
bool whileOpen(const WindowOpening& window, startup::mdiStart& main, TestServices& services,
               const std::function<void(QWidget&)>& check);

}  // namespace qd::test
