#include "support/FullDisk.h"

#include <csignal>

namespace qd::test {

FullDisk::FullDisk()
{
    // A write past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit full{0, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &saved_);
}

}  // namespace qd::test
