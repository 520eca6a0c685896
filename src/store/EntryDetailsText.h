// A details text as stored (lines end with CR LF, as the printed layout and
// the clipboard expect) and as the details box edits it (lines end with LF).
#pragma once

#include <QString>

namespace qd::store {

QString detailsForEditing(const QString& stored);
QString detailsAsStored(const QString& edited);

}  // namespace qd::store
