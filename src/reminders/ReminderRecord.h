// Which of a calendar's reminders were shown today, and by whom: the
// program's reminder windows or the notifications of quillday-reminders.
// Both read it before they remind, so an appointment is reminded once
// whoever shows it. It is the file "<calendar>.reminded" beside the calendar
// (through any link, like the calendar's lock), one line per reminder shown:
//     2026-12-18 6 agent
// the calendar day, the slot 0..28 and who showed it ("program" or
// "agent"); "2026-12-18 on program" says the user switched reminders on
// then, after which the program reminds again what it had shown. Lines of
// earlier days are dropped when a new day's first line is written. The calendar's own tables stay untouched: the agent only reads
// the calendar.
#pragma once

#include "shared/Date.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace qd::reminders {

enum class Reminder { ByProgram, ByAgent };

struct ShownReminder {
    int slot = 0;
    Reminder by = Reminder::ByProgram;
    bool operator==(const ShownReminder&) const = default;
};

class ReminderRecord {
public:
    explicit ReminderRecord(const QString& calendarPath);

    static QString pathFor(const QString& calendarPath);
    const QString& path() const { return path_; }

    // What the file says was shown on `day`, oldest first, with what this
    // record added and could not write.
    QList<ShownReminder> shownOn(Date day) const;
    // Whether the program takes the slot as reminded: the agent showed it,
    // or the program did since reminders were last switched on.
    bool remindedForProgram(Date day, int slot) const;
    // The highest slot shown on `day`; -1 when none.
    int lastShown(Date day) const;

    // Adds a reminder shown. Where the file cannot be written (a folder
    // that is only read), it is kept for as long as this record lives, so
    // this program at least does not repeat it.
    void add(Reminder by, Date day, int slot);
    // The user switched reminders on.
    void addSwitchedOn(Date day);

private:
    struct Line {
        std::int64_t day = 0;
        ShownReminder shown;
        bool switchedOn = false;  // a mark, no reminder
    };
    QList<Line> linesOn(Date day) const;
    void append(const Line& line);
    QList<Line> read() const;
    static QByteArray lineText(const Line& line);

    QString path_;
    QList<Line> unwritten_;
};

}  // namespace qd::reminders
