/*
 * Converts line ends both ways; storing first reduces CR LF to LF, so existing pairs do not become
 * CR CR LF.
 */
#include "store/EntryDetailsText.h"

namespace qd::store {

QString detailsForEditing(const QString& stored)
{
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString detailsAsStored(const QString& edited)
{
    QString text = detailsForEditing(edited);
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

}  // namespace qd::store
