/*
 * Keeps a text file, named after the calendar, of the reminders shown and of the moments reminders
 * were switched on. Every query reads the file afresh through read, so lines added by the other
 * program are seen. Additions go through append; a line that could not be written stays in
 * unwritten_, and read adds it to its result, so this object still knows of it.
 */
#include "reminders/ReminderRecord.h"

#include "store/CalendarLock.h"
#include "store/Rows.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace qd::reminders {
namespace {

// Pads with zeros, so month 3 and day 5 give "03-05"; dayOf turns such text back into a day
// number.
QString dayText(std::int64_t day)
{
    const Date d = Date::fromDayNumber(day);
    return QStringLiteral("%1-%2-%3").arg(d.year(), 4, 10, QChar(u'0')).arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.day(), 2, 10, QChar(u'0'));
}

std::optional<std::int64_t> dayOf(const QString& text)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3)
        return std::nullopt;
    bool okYear = false, okMonth = false, okDay = false;
    const int year = parts[0].toInt(&okYear);
    const int month = parts[1].toInt(&okMonth);
    const int day = parts[2].toInt(&okDay);
    if (!okYear || !okMonth || !okDay || year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return Date::fromYmd(year, unsigned(month), unsigned(day)).wholeDay();
}

const QString SwitchedOnText = QStringLiteral("on");

QString byText(Reminder by)
{
    return by == Reminder::ByAgent ? QStringLiteral("agent") : QStringLiteral("program");
}

}  // namespace

ReminderRecord::ReminderRecord(const QString& calendarPath)
    : path_(pathFor(calendarPath))
{
}

QString ReminderRecord::pathFor(const QString& calendarPath)
{
    return store::resolvedCalendarPath(calendarPath) + QStringLiteral(".reminded");
}

// A line that does not read (cut short, or written by hand) is passed over.
QList<ReminderRecord::Line> ReminderRecord::read() const
{
    QList<Line> lines;
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            // A line has three fields: the day, then a slot number or "on", then who wrote it,
            // "agent" or "program".
            const QStringList parts = QString::fromUtf8(file.readLine()).trimmed().split(u' ');
            if (parts.size() != 3)
                continue;
            const std::optional<std::int64_t> day = dayOf(parts[0]);
            const bool agent = parts[2] == byText(Reminder::ByAgent);
            if (!day || (!agent && parts[2] != byText(Reminder::ByProgram)))
                continue;
            const Reminder by = agent ? Reminder::ByAgent : Reminder::ByProgram;
            if (parts[1] == SwitchedOnText) {
                // The slot 0 is only a filler here; switchedOn has to be tested before the slot is
                // used.
                lines.append({*day, {0, by}, true});
                continue;
            }
            bool okSlot = false;
            const int slot = parts[1].toInt(&okSlot);
            if (okSlot && slot >= 0 && slot <= store::LastSlot)
                lines.append({*day, {slot, by}, false});
        }
    }
    // The unwritten lines come after those of the file; remindedForProgram depends on the order of
    // lines.
    return lines + unwritten_;
}

QList<ReminderRecord::Line> ReminderRecord::linesOn(Date day) const
{
    QList<Line> lines = read();
    lines.removeIf([&](const Line& line) { return line.day != day.wholeDay(); });
    return lines;
}

QList<ShownReminder> ReminderRecord::shownOn(Date day) const
{
    QList<ShownReminder> shown;
    for (const Line& line : linesOn(day))
        if (!line.switchedOn)
            shown.append(line.shown);
    return shown;
}

bool ReminderRecord::remindedForProgram(Date day, int slot) const
{
    // The lines are walked in order. Switching on forgets what the program showed earlier, but a
    // reminder by the agent counts at once, wherever it stands. For slot 4, "4 program" then "on"
    // gives false, "on" then "4 program" gives true, and "4 agent" gives true with or without an
    // "on".
    bool byProgram = false;
    for (const Line& line : linesOn(day)) {
        if (line.switchedOn) {
            byProgram = false;
        } else if (line.shown.slot == slot) {
            if (line.shown.by == Reminder::ByAgent)
                return true;
            byProgram = true;
        }
    }
    return byProgram;
}

int ReminderRecord::lastShown(Date day) const
{
    // Slots start at 0, so -1 means that none was shown that day.
    int last = -1;
    for (const ShownReminder& shown : shownOn(day))
        last = std::max(last, shown.slot);
    return last;
}

void ReminderRecord::add(Reminder by, Date day, int slot)
{
    append({day.wholeDay(), {slot, by}, false});
}

void ReminderRecord::addSwitchedOn(Date day)
{
    append({day.wholeDay(), {0, Reminder::ByProgram}, true});
}

// A line is appended in one write, so the program and the agent never
// interleave theirs; only the first line of a new day rewrites the file,
// whole, in place of the old one.
void ReminderRecord::append(const Line& added)
{
    const QList<Line> lines = read();
    // True when any known line belongs to a day other than the added one; those lines are dropped
    // by the rewrite.
    const bool earlierDays =
        std::any_of(lines.begin(), lines.end(), [&](const Line& line) { return line.day != added.day; });
    bool written = false;
    if (earlierDays) {
        QSaveFile file(path_);
        if (file.open(QIODevice::WriteOnly)) {
            // These lines include the unwritten ones of the same day, so a successful rewrite puts
            // them in the file too. That is why unwritten_ can be emptied afterwards, and only
            // once the commit has succeeded; keeping them would make read return them twice.
            for (const Line& line : lines)
                if (line.day == added.day)
                    file.write(lineText(line));
            file.write(lineText(added));
            written = file.commit();
        }
        if (written)
            unwritten_.clear();
    } else {
        QFile file(path_);
        const QByteArray text = lineText(added);
        // The line counts as written only when all its bytes were taken and the flush succeeded,
        // as a buffered write may fail only then.
        written = file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(text) == text.size() && file.flush();
    }
    if (!written)
        unwritten_.append(added);
}

QByteArray ReminderRecord::lineText(const Line& line)
{
    // Must keep to the form that read accepts: three fields with single spaces between them, such
    // as a day, "on" and "program".
    const QString place = line.switchedOn ? SwitchedOnText : QString::number(line.shown.slot);
    return (dayText(line.day) + u' ' + place + u' ' + byText(line.shown.by) + u'\n').toUtf8();
}

}  // namespace qd::reminders
