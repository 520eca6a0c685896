#include "ics/CalendarBlocks.h"

namespace qd::ics {
namespace {

// The name a BEGIN: or END: line gives, in upper case; empty for any other line.
QByteArray markedName(QByteArrayView line, QByteArrayView mark)
{
    if (line.size() < mark.size() || line.first(mark.size()).compare(mark, Qt::CaseInsensitive) != 0)
        return {};
    return line.sliced(mark.size()).toByteArray().trimmed().toUpper();
}

}  // namespace

std::vector<CalendarBlocks> calendarBlocks(const QByteArray& text)
{
    std::vector<CalendarBlocks> calendars;
    CalendarBlocks current;
    int depth = 0;                // 1 inside a calendar, more inside its components
    qsizetype componentStart = 0;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        const QByteArrayView line(text.constData() + start, end - start);
        const QByteArray begins = markedName(line, "BEGIN:");
        const QByteArray ends = markedName(line, "END:");
        if (depth == 0) {
            if (begins == "VCALENDAR") {
                current = {QByteArray(line.data(), line.size()), {}};
                depth = 1;
            }
        } else if (depth == 1) {
            if (!begins.isEmpty()) {
                componentStart = start;
                depth = 2;
            } else {
                current.calendar += line;
                if (ends == "VCALENDAR") {
                    calendars.push_back(std::move(current));
                    current = {};
                    depth = 0;
                }
            }
        } else if (!begins.isEmpty()) {
            ++depth;
        } else if (!ends.isEmpty() && --depth == 1) {
            current.components.emplace_back(text.constData() + componentStart, end - componentStart);
        }
        start = end;
    }
    return calendars;
}

QByteArray componentName(QByteArrayView block)
{
    const qsizetype newline = block.indexOf('\n');
    return markedName(newline < 0 ? block : block.first(newline), "BEGIN:");
}

}  // namespace qd::ics
