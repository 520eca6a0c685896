/*
 * Builds the texts of reminder notifications: the body for a single appointment, and a summary and
 * list for missed ones.
 */
#include "reminders/ReminderNotice.h"

#include <QRegularExpression>
#include <QStringList>

namespace qd::reminders {

QString reminderNoticeBody(const QString& slotTime, const QString& title, const QString& details)
{
    QString body = slotTime + QStringLiteral(" appointment:\n") + title;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // Only text before the first line break is taken: "Bring card\rRoom 4" adds "Bring card", and
    // details that begin with a break add nothing.
    const QString firstLine = details.section(lineEnd, 0, 0).trimmed();
    if (!firstLine.isEmpty())
        body += u'\n' + firstLine;
    return body;
}

QString missedSummary(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 reminder was missed today")
                      : QStringLiteral("%1 reminders were missed today").arg(count);
}

QString missedBody(const QList<MissedReminder>& missed)
{
    QStringList lines;
    for (const MissedReminder& reminder : missed)
        lines << reminder.slotTime + u' ' + reminder.title;
    return lines.join(u'\n');
}

}  // namespace qd::reminders
