/*
 * Builds the text shown after an import from what was read and what the store did with it.
 * importReport writes one section for each kind of entry through reportKind, then the unreadable
 * components, the range used for recurring events and, for a dry run, a closing note. Labels and
 * placements must run in the same order, as they are matched by index.
 */
#include "ics/ImportReport.h"

#include "shared/Format.h"

namespace qd::ics {
namespace {

QString reason(store::Placement placement)
{
    // Without a default case, a compiler that warns about switches can point out a new Placement
    // that has no reason here.
    switch (placement) {
    case store::Placement::Added: break;
    case store::Placement::SlotTaken: return QStringLiteral("the slot already holds an appointment");
    case store::Placement::DayFull: return QStringLiteral("the day's to-do list is full");
    case store::Placement::SpecialDaysFull: return QStringLiteral("the calendar holds 50 special days, the most it can");
    case store::Placement::SpecialDayPresent: return QStringLiteral("it is a special day already");
    }
    return {};
}

// Needs at least one label per placement, because the placements drive the loop.
void reportKind(QString& report, const QString& kind, const QStringList& labels, const std::vector<store::Placement>& placements)
{
    QStringList skipped;
    for (std::size_t i = 0; i < placements.size(); ++i)
        if (placements[i] != store::Placement::Added)
            skipped << QStringLiteral("  skipped %1: %2").arg(labels[qsizetype(i)], reason(placements[i]));
    // Whatever was not skipped counts as imported: 12 placements with 2 skipped give "10 imported,
    // 2 skipped". The skipped lines are gathered first so that the totals can stand above them.
    report += QStringLiteral("%1: %2 imported, %3 skipped\n").arg(kind).arg(placements.size() - skipped.size()).arg(skipped.size());
    for (const QString& line : skipped)
        report += line + u'\n';
}

}  // namespace

QString importReport(const ReadCalendar& read, const store::BatchOutcome& outcome, const DateRange& recurrences,
                     store::BatchMode mode)
{
    QString report;
    reportKind(report, QStringLiteral("Appointments"), read.appointmentLabels, outcome.appointments);
    reportKind(report, QStringLiteral("To-do items"), read.toDoLabels, outcome.toDos);
    reportKind(report, QStringLiteral("Special days"), read.specialDayLabels, outcome.specialDays);
    if (!read.unreadable.isEmpty()) {
        report += QStringLiteral("Not read: %1\n").arg(read.unreadable.size());
        for (const QString& line : read.unreadable)
            report += QStringLiteral("  %1\n").arg(line);
    }
    report += QStringLiteral("Recurring events were taken from %1 through %2.\n")
                  .arg(ShortDate(recurrences.first), ShortDate(recurrences.last));
    // The counts above are worded the same in a dry run, so this line tells the two apart.
    if (mode == store::BatchMode::DryRun)
        report += QStringLiteral("Dry run: nothing was written to the calendar.\n");
    return report;
}

}  // namespace qd::ics
