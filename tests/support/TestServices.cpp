/*
 * Resets the program variables and installs pointers to its own members, which must outlive their
 * use.
 */
#include "support/TestServices.h"

#include "platform/Services.h"
#include "shared/ProgramVariables.h"

namespace qd::test {

TestServices::TestServices()
{
    resetProgramVariables();
    platform::install({&dialogs, &fileDialogs, &clock, &chime, &printer, &clipboard, &modal, &notifier});
}

}  // namespace qd::test
