/*
 * Cuts iCalendar text into calendars and components with a line-by-line state machine. The depth
 * count decides where a line goes: dropped at 0, added to the calendar's own lines at 1, added to
 * the current component above that.
 */
#include "ics/CalendarBlocks.h"

#include "ics/InputLimits.h"

namespace qd::ics {
namespace {

// The name a BEGIN: or END: line gives, in upper case; empty for any other line.
QByteArray markedName(QByteArrayView line, QByteArrayView mark)
{
    // The length is tested first because first() must not be asked for more than the line holds.
    if (line.size() < mark.size() || line.first(mark.size()).compare(mark, Qt::CaseInsensitive) != 0)
        return {};
    return line.sliced(mark.size()).toByteArray().trimmed().toUpper();
}

}  // namespace

void scanCalendars(QIODevice& in, QStringList& overlongLines, const CalendarVisits& visits)
{
    int calendar = -1;
    QByteArray calendarLines;
    QByteArray component;
    int depth = 0;                // 1 inside a calendar, more inside its components
    forEachKeptLine(in, overlongLines, [&](QByteArrayView line) {
        const QByteArray begins = markedName(line, "BEGIN:");
        const QByteArray ends = markedName(line, "END:");
        if (depth == 0) {
            if (begins == "VCALENDAR") {
                // Counted at the BEGIN line, so a calendar that is cut short still uses up its
                // number.
                ++calendar;
                calendarLines = line.toByteArray();
                depth = 1;
            }
        } else if (depth == 1) {
            if (!begins.isEmpty()) {
                component = line.toByteArray();
                depth = 2;
            } else {
                calendarLines += line;
                if (ends == "VCALENDAR") {
                    visits.ended(calendar, calendarLines);
                    calendarLines.clear();
                    depth = 0;
                }
            }
        } else {
            component += line;
            // A nested block stays in its parent's text: a VEVENT with a VALARM runs through
            // depths 2, 3, 2, 1, and the visit comes at the return to 1.
            if (!begins.isEmpty())
                ++depth;
            else if (!ends.isEmpty() && --depth == 1)
                visits.component(calendar, component);
        }
    });
}

QByteArray componentName(QByteArrayView block)
{
    const qsizetype newline = block.indexOf('\n');
    return markedName(newline < 0 ? block : block.first(newline), "BEGIN:");
}

}  // namespace qd::ics
