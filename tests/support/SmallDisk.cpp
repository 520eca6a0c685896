/*
 * Mounts a tmpfs over its own temporary folder and detaches it before that folder is removed.
 */
#include "support/SmallDisk.h"

#include <QFile>

#include <sys/mount.h>

namespace qd::test {

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    mounted_ = folder_.isValid()
               && mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH works even while a file there is still open.
    if (mounted_)
        umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

}  // namespace qd::test
