// While one lives, this process meets a full disk: a file size limit of 0
// fails every write that would grow a file, as a full disk fails it.
#pragma once

#include <sys/resource.h>

namespace qd::test {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
};

}  // namespace qd::test
