/*
 * Turns the results of a sync into words, in a long form and a one-line form. Both take the counts
 * of conflicts and refusals from the lists themselves, so these cannot disagree with the entries
 * named, and both ask completed() whether to add the failure.
 */
#include "sync/SyncReport.h"

namespace qd::sync {
namespace {

// An empty list adds nothing, not even its heading, so a sync without trouble gives just the five
// count lines.
void addList(QStringList& lines, const QString& heading, const QStringList& items)
{
    if (items.isEmpty())
        return;
    lines << heading;
    for (const QString& item : items)
        lines << QStringLiteral("  ") + item;
}

}  // namespace

QString SyncReport::summary() const
{
    QString line = QStringLiteral("pulled %1, pushed %2, paired %3, conflicts kept %4, refused %5")
                       .arg(pulled).arg(pushed).arg(paired).arg(conflicts.size()).arg(refused.size());
    // Both values go into one arg call, so a "%2" inside the failure text stays as it is instead
    // of being replaced by the counts.
    if (!completed())
        line = QStringLiteral("failed: %1 (%2)").arg(failure, line);
    return line;
}

QString SyncReport::text() const
{
    QStringList lines;
    lines << QStringLiteral("Pulled: %1").arg(pulled) << QStringLiteral("Pushed: %1").arg(pushed)
          << QStringLiteral("Paired: %1").arg(paired) << QStringLiteral("Conflicts kept: %1").arg(conflicts.size())
          << QStringLiteral("Refused: %1").arg(refused.size());
    addList(lines, QStringLiteral("Conflicts (both versions kept):"), conflicts);
    addList(lines, QStringLiteral("Refused by the server:"), refused);
    addList(lines, QStringLiteral("Changed here, but the server's object can no longer take the change (not sent):"), notFitting);
    addList(lines, QStringLiteral("No room here (kept on the server only):"), noRoom);
    addList(lines, QStringLiteral("Left out (the calendar cannot hold them):"), leftOut);
    addList(lines, QStringLiteral("Left for the next sync:"), later);
    if (!completed())
        lines << QStringLiteral("The sync did not complete: %1").arg(failure)
              << QStringLiteral("Nothing is lost; the next sync goes on from here.");
    return lines.join(u'\n') + u'\n';
}

}  // namespace qd::sync
