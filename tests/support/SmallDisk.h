// A disk of a given size for the tests that need one to fill up: a tmpfs
// mounted on a temporary folder while the object lives. Mounting takes the
// rights of root; where they are missing, mounted() says so and the test
// skips itself.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qd::test {

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

}  // namespace qd::test
