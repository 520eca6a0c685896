// What the desktop notifications of reminders say, for the day view and for
// quillday-reminders alike. Plain text: the notifier escapes it where the
// notification service reads markup.
#pragma once

#include <QList>
#include <QString>

namespace qd::reminders {

inline const QString ReminderSummary = QStringLiteral("Quillday reminder");
inline const QString SnoozedReminderSummary = QStringLiteral("Quillday Snooze Reminder");

// "9:00a appointment:", the title on the next line, then the first line of
// `details` when it has text.
QString reminderNoticeBody(const QString& slotTime, const QString& title, const QString& details = {});

struct MissedReminder {
    QString slotTime;  // as "9:00a"
    QString title;
};

// "3 reminders were missed today" ("1 reminder was missed today").
QString missedSummary(qsizetype count);
// One line per reminder, in slot order: "9:00a Dentist".
QString missedBody(const QList<MissedReminder>& missed);

}  // namespace qd::reminders
