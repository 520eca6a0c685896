// What the splash window's timer runs: find the calendar file (at most
// three attempts), read its settings row, fix the first displayed date, ask
// a new calendar's user for a name, load the special days and open the main
// window; or end the program when no usable file was found.
#pragma once

namespace qd::startup {

class frmSplash;

// Closes `splash` on the way (it is deleted later, not during this call).
void runStartupSequence(frmSplash& splash);

}  // namespace qd::startup
