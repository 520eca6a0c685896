/*
 * Builds the text that tells the user what an import did. Each kind of entry gets a line of counts
 * followed by its skipped entries with their reasons; after that come the texts that could not be
 * read, the recurring events without an occurrence, and notes on alarms, undated to-dos and the
 * range. The placements must stand in the same order as the entries in `read`, because labels are
 * looked up by that position.
 */
#include "ics/ImportReport.h"

#include "shared/Format.h"

#include <algorithm>

namespace qd::ics {
namespace {

QString reason(store::Placement placement)
{
    switch (placement) {
    // These three are not skipped, so they have no reason and fall through to the empty string.
    case store::Placement::Added:
    case store::Placement::Updated:
    case store::Placement::Unchanged: break;
    case store::Placement::SlotTaken: return QStringLiteral("the slot already holds an appointment");
    case store::Placement::DayFull: return QStringLiteral("the day's to-do list is full");
    case store::Placement::SpecialDaysFull: return QStringLiteral("the calendar holds 50 special days, the most it can");
    case store::Placement::SpecialDayPresent: return QStringLiteral("it is a special day already");
    case store::Placement::ChangedSince:
        return QStringLiteral("it was imported before, and its place now holds an entry changed since; that entry is kept");
    }
    return {};
}

bool isSkipped(store::Placement placement)
{
    return placement != store::Placement::Added && placement != store::Placement::Updated
           && placement != store::Placement::Unchanged;
}

void reportKind(QString& report, const QString& kind, const ReadCalendar& read,
                QStringList (*labels)(const ReadCalendar&, const EntryWanted&), const std::vector<store::Placement>& placements)
{
    const auto count = [&placements](store::Placement placement) {
        return std::count(placements.begin(), placements.end(), placement);
    };
    QStringList skipped;
    // Labels are asked for only when something was skipped.
    if (std::any_of(placements.begin(), placements.end(), isSkipped)) {
        const QStringList named = labels(read, [&placements](qsizetype i) { return isSkipped(placements[std::size_t(i)]); });
        // `named` holds labels for the skipped entries alone, in order, so the number of lines so
        // far is the index of the next label. With Added, SlotTaken, Updated, ChangedSince, the
        // entry at 1 takes named[0] and the entry at 3 takes named[1].
        for (std::size_t i = 0; i < placements.size(); ++i)
            if (isSkipped(placements[i]))
                skipped << QStringLiteral("  skipped %1: %2").arg(named[skipped.size()], reason(placements[i]));
    }
    report += QStringLiteral("%1: %2 imported, %3 updated, %4 unchanged, %5 skipped\n")
                  .arg(kind)
                  .arg(count(store::Placement::Added))
                  .arg(count(store::Placement::Updated))
                  .arg(count(store::Placement::Unchanged))
                  .arg(skipped.size());
    for (const QString& line : skipped)
        report += line + u'\n';
}

void reportList(QString& report, const QString& heading, const QStringList& lines)
{
    // An empty list leaves out its heading too.
    if (lines.isEmpty())
        return;
    report += QStringLiteral("%1: %2\n").arg(heading).arg(lines.size());
    for (const QString& line : lines)
        report += QStringLiteral("  %1\n").arg(line);
}

}  // namespace

QString importReport(const ReadCalendar& read, const store::BatchOutcome& outcome, const DateRange& recurrences,
                     store::BatchMode mode)
{
    QString report;
    reportKind(report, QStringLiteral("Appointments"), read, appointmentLabels, outcome.appointments);
    reportKind(report, QStringLiteral("To-do items"), read, toDoLabels, outcome.toDos);
    reportKind(report, QStringLiteral("Special days"), read, specialDayLabels, outcome.specialDays);
    reportList(report, QStringLiteral("Not read"), read.unreadable);
    // The range is filled into the heading here; reportList then adds the number of lines.
    reportList(report,
               QStringLiteral("Recurring, with no occurrence from %1 through %2")
                   .arg(ShortDate(recurrences.first), ShortDate(recurrences.last)),
               read.noOccurrence);
    if (read.alarmsLeftOut > 0)
        report += QStringLiteral("Alarms left out: %1 (Quillday reminds of every appointment by its own lead time)\n")
                      .arg(read.alarmsLeftOut);
    if (read.undatedToDos > 0)
        report += QStringLiteral("To-dos with no due date: %1, put on %2\n").arg(read.undatedToDos).arg(ShortDate(read.undatedDay));
    // Written even when no event repeats, unlike the notes before it.
    report += QStringLiteral("Recurring events were taken from %1 through %2.\n")
                  .arg(ShortDate(recurrences.first), ShortDate(recurrences.last));
    // The counts above are worded as for a real import, so this line has to tell the two apart.
    if (mode == store::BatchMode::DryRun)
        report += QStringLiteral("Dry run: nothing was written to the calendar.\n");
    return report;
}

}  // namespace qd::ics
