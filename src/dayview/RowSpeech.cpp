/*
 * Builds the spoken sentence for a slot or to-do row from the drawn rows alone, joining the parts
 * with commas. Spans are worked out from the continuation marks around a slot, not from the stored
 * appointments.
 */
#include "dayview/RowSpeech.h"

namespace qd::dayview {
namespace {

const QString Gap = QStringLiteral(", ");

QString withDetails(QString spoken, bool details)
{
    return details ? spoken + Gap + QStringLiteral("has details") : spoken;
}

}  // namespace

QString spokenSlot(const store::SlotRows& rows, int slot, const QString& time, bool reminded)
{
    const store::SlotRow& row = rows[std::size_t(slot)];
    if (row.text.isEmpty())
        return time + Gap + QStringLiteral("empty");
    if (row.text == store::ContinuationMark) {
        // Walks up to the row that started the span: from slot 10, with marks in 9 and 10 and a
        // title in 8, it stops at 8. If the row it ends on counts as free, there is no title to
        // name.
        int start = slot;
        while (start > 0 && rows[std::size_t(start)].text == store::ContinuationMark)
            --start;
        const QString& title = rows[std::size_t(start)].text;
        return time + Gap + (store::isFreeSlotText(title) ? QStringLiteral("continued") : title + QStringLiteral(" continues"));
    }
    QString spoken = time + Gap + row.text;
    if (row.struck)
        spoken += Gap + QStringLiteral("cancelled");
    // Counts the marks directly below: a title in 8 with marks in 9 and 10 gives "2 more half
    // hours".
    int extra = 0;
    while (slot + extra + 1 < int(rows.size()) && rows[std::size_t(slot + extra + 1)].text == store::ContinuationMark)
        ++extra;
    if (extra == 1)
        spoken += Gap + QStringLiteral("1 more half hour");
    else if (extra > 1)
        spoken += Gap + QStringLiteral("%1 more half hours").arg(extra);
    spoken = withDetails(spoken, row.details);
    return reminded ? spoken + Gap + QStringLiteral("reminder now") : spoken;
}

QString spokenToDo(const store::ToDoRow& row, int index)
{
    const QString number = QStringLiteral("to-do %1").arg(index + 1);
    if (row.isFree())
        return number + Gap + QStringLiteral("empty");
    QString spoken = number + Gap + row.text;
    if (row.completed)
        spoken += Gap + QStringLiteral("completed");
    return withDetails(spoken, row.details);
}

}  // namespace qd::dayview
