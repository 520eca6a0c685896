/*
 * Runs an export or an import from end to end and turns the failures it catches into a message on
 * the standard error and status 1. An export opens the calendar for reading, writes the entries to
 * the standard output or to a file that replaces the old one only on commit, then lists what was
 * left out. An import reads the iCalendar text into a batch first, opens and claims the calendar
 * next, and adds the batch last, so a text that is not iCalendar is refused before the calendar is
 * opened.
 */
#include "ics/Commands.h"

#include "ics/CalendarExport.h"
#include "ics/CalendarReading.h"
#include "ics/ImportReport.h"
#include "ics/InputLimits.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <iostream>

namespace qd::ics {
namespace {

// Imports of this many entries or more show how far they are.
constexpr int ProgressFrom = 2000;
constexpr int ProgressStep = 1000;

const QString NothingImported = QStringLiteral("\nNothing was imported; the calendar is unchanged.");

// Returns the exit status, so that a command can print its reason and leave in one statement.
int fail(const QString& message)
{
    std::cerr << "quillday-ics: " << message.toStdString() << '\n';
    return 1;
}

QString quoted(const QString& path) { return QStringLiteral("\"%1\"").arg(path); }

DateRange exportRange(const Command& command)
{
    DateRange range;
    // A side not given keeps the bound a default DateRange starts with, so --from alone leaves the
    // end as it was.
    range.first = command.from.value_or(range.first);
    range.last = command.to.value_or(range.last);
    return range;
}

DateRange recurrenceRange(const Command& command, Date today)
{
    // The default end counts from the first day, not from today: --from 3/1/2025 without --to ends
    // on 3/1/2026.
    const Date first = command.from.value_or(today.datePart());
    return {first, command.to.value_or(first.addMonths(12))};
}

// The export replaces its file whole: written over a Quillday calendar, the
// one exported above all, it would leave none of the calendar's entries.
bool isQuilldayCalendar(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    try {
        store::Database::verify(path);
        return true;
    } catch (const store::StoreError&) {
        return false;
    }
}

// What was left out of the export, each with its reason.
QStringList writeExport(store::Database& db, const Command& command)
{
    if (command.files.size() == 1) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly))
            throw std::runtime_error("Cannot write to the standard output.");
        return exportCalendar(db, exportRange(command), out);
    }
    if (isQuilldayCalendar(command.files[1]))
        throw std::runtime_error(QStringLiteral("%1 is a Quillday calendar; an export is never written over one. "
                                                "Choose another OUT.ics.").arg(quoted(command.files[1])).toStdString());
    // A file that existed stays as it was until the new one is complete.
    QSaveFile out(command.files[1]);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2.").arg(quoted(command.files[1]), out.errorString()).toStdString());
    // If this throws, out is destroyed without a commit, and QSaveFile drops what was written and
    // leaves the old file alone.
    const QStringList leftOut = exportCalendar(db, exportRange(command), out);
    if (!out.commit())
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2.").arg(quoted(command.files[1]), out.errorString()).toStdString());
    return leftOut;
}

store::BatchProgress progressLine(int total)
{
    if (total < ProgressFrom)
        return {};
    // The carriage return rewrites one line in place, and the newline comes only at the end. With
    // 2500 entries, the counts printed are the multiples of 1000 and 2500 itself; on the standard
    // error they stay out of the report.
    return [](int done, int total) {
        if (done % ProgressStep == 0 || done == total)
            std::cerr << "\rImporting: " << done << " of " << total << " entries" << (done == total ? "\n" : "") << std::flush;
    };
}

}  // namespace

int exportCommand(const Command& command)
{
    try {
        const std::unique_ptr<store::Database> db = store::Database::openForReading(command.files[0]);
        for (const QString& reason : writeExport(*db, command))
            std::cerr << "quillday-ics: left out " << reason.toStdString() << '\n';
        return 0;
    } catch (const store::StoreError& e) {
        return fail(e.message());
    } catch (const std::runtime_error& e) {
        return fail(QString::fromStdString(e.what()));
    }
}

int importCommand(const Command& command, Date today)
{
    const QString& icsPath = command.files[0];
    const QString& calendarPath = command.files[1];
    QFile in(icsPath);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read %1: %2.%3").arg(quoted(icsPath), in.errorString(), NothingImported));
    // A pipe or a device is read whole, for the text to be read twice.
    QBuffer piped;
    if (in.isSequential()) {
        // One byte past the limit is enough for the size check below to refuse the input, so an
        // endless pipe is not read without bound.
        piped.setData(in.read(MaxInputBytes + 1));
        piped.open(QIODevice::ReadOnly);
    }
    QIODevice& text = in.isSequential() ? static_cast<QIODevice&>(piped) : in;
    if (text.size() > MaxInputBytes)
        return fail(QStringLiteral("%1 is larger than %2 MB, the most quillday-ics imports at once. Split it, or "
                                   "export fewer days from the other calendar.%3")
                        .arg(quoted(icsPath)).arg(MaxInputBytes / (1024 * 1024)).arg(NothingImported));
    const DateRange recurrences = recurrenceRange(command, today);
    try {
        const ReadCalendar read = readCalendar(text, recurrences, command.undatedTo.value_or(today));
        const std::unique_ptr<store::Database> db = store::Database::open(calendarPath);
        // A dry run needs the claim as well, for the mode is chosen only afterwards.
        if (!db->claim())
            return fail(QStringLiteral("The calendar %1 is open in a running Quillday. Close Quillday, then import again.%2")
                            .arg(quoted(db->path()), NothingImported));
        const store::BatchMode mode = command.dryRun ? store::BatchMode::DryRun : store::BatchMode::Write;
        const store::BatchOutcome outcome = store::addEntries(*db, read.batch, mode, progressLine(read.batch.size()));
        std::cout << importReport(read, outcome, recurrences, mode).toStdString() << std::flush;
        return 0;
    } catch (const NotICalendar& e) {
        return fail(QStringLiteral("%1 is not an iCalendar file: %2.%3").arg(quoted(icsPath), QString::fromUtf8(e.what()), NothingImported));
    } catch (const store::StoreError& e) {
        // The added sentence relies on addEntries leaving the calendar as it was when it throws; a
        // change there that keeps part of a batch would make this message untrue.
        return fail(e.message() + NothingImported);
    }
}

}  // namespace qd::ics
