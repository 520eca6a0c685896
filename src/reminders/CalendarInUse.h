// The calendar the program has open, for quillday-reminders to follow when
// the File window switches to another one. The program writes its path into
// "QuilldayInUse.txt" in its working folder (the data folder, where the
// launcher starts it and where the calendar it opens by default lies) each
// time it takes a calendar.
#pragma once

#include <QString>

namespace qd::reminders {

inline const QString CalendarInUseFileName = QStringLiteral("QuilldayInUse.txt");

// Names `calendarPath` as the calendar in use, in the working folder. Written
// only when it names another; a folder that cannot be written keeps what it
// had: the agent then stays with the calendar it knew.
void announceCalendarInUse(const QString& calendarPath);

// The calendar named in `folder`'s file, or `fallback` where there is none.
QString calendarInUse(const QString& folder, const QString& fallback);

}  // namespace qd::reminders
