/*
 * Joins a SHA-256 of the file's bytes with its modification time in milliseconds, so that two
 * results compare with a plain ==.
 */
#include "support/FileFingerprint.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace qd::test {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QByteArray fingerprint(const QString& path)
{
    return contentsOf(path) + QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
}

}  // namespace qd::test
