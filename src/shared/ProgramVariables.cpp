/*
 * Makes the shared variables at first use; a reset assigns in place, so references stay valid.
 */
#include "shared/ProgramVariables.h"

namespace qd {

ProgramVariables& vars()
{
    static ProgramVariables instance;
    return instance;
}

void resetProgramVariables()
{
    vars() = ProgramVariables{};
}

}  // namespace qd
