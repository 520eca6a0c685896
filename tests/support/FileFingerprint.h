// What a file holds, to tell whether a step changed it.
#pragma once

#include <QByteArray>
#include <QString>

namespace qd::test {

// The SHA-256 of the file's bytes; empty when it cannot be read.
QByteArray contentsOf(const QString& path);

// Its contents and the time of its last change: a file written again with
// the same bytes differs too.
QByteArray fingerprint(const QString& path);

}  // namespace qd::test
