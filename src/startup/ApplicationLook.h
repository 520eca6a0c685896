// The program-wide settings of the application object that every start of
// the windows shares (the program's main and the start-up benchmark probe).
#pragma once

namespace qd::startup {

// Call right after the QApplication is made.
void setUpApplication();

}  // namespace qd::startup
