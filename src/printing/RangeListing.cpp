/*
 * Reads the entries of a span of days and lays them out on a printer as one document. readRange
 * fetches the rows beforehand; PrintRangeListing then prints the heading, the appointments and the
 * to-do items in that order. One Progress object is passed through both sections, so its count
 * runs on from the appointments into the to-do items. When the caller's callback answers false,
 * that false comes back through the section functions and the document is aborted instead of
 * ended.
 */
#include "printing/RangeListing.h"

#include "printing/EntryLines.h"
#include "printing/PrintLayout.h"
#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/RowAccess.h"

namespace qd::printing {
namespace {

// How often the listing asks whether to go on, in entries.
constexpr int EntriesPerProgressStep = 50;

QString dayColumn(Date day)
{
    return QStringLiteral("  ") + Format(day, u"ddd mm/dd.");
}

QString timeSpan(const store::Appointment& appointment)
{
    return Format(appointment.time, u"Hh:Nna/p") + QStringLiteral(" - ") + Format(store::appointmentEnd(appointment), u"Hh:Nna/p");
}

void printHeading(platform::Printer& printer, const QString& userName, const RangeRequest& request)
{
    PrintHeadingNameLine(printer, userName);
    printer.setFontSize(SectionTitleFontSize);
    printer.print(platform::blankLine());
    printer.print(platform::atZone(1, QStringLiteral("   ") + Format(request.first, u"DDDD MMMM d, yyyy")
                                          + QStringLiteral(" through ") + Format(request.last, u"DDDD MMMM d, yyyy")));
    printer.print(platform::atZone(1, selectionLine(request)));
    if (request.details)
        printer.print(platform::atZone(1, QStringLiteral("   (with details)")));
}

// Counts the entries printed and asks the caller now and then whether to go on.
class Progress {
public:
    // The callback is kept by reference, so it must outlive this object; PrintRangeListing keeps
    // both within one call.
    Progress(const KeepGoing& keepGoing, int total) : keepGoing_(keepGoing), total_(total) {}
    bool entryDone()
    {
        ++done_;
        // The order of the tests matters: an empty callback is never called, and a set one is
        // called just at multiples of 50. With 120 entries it is asked here at 50 and 100, and
        // allDone asks once more with 120 of 120.
        return !keepGoing_ || done_ % EntriesPerProgressStep != 0 || keepGoing_(done_, total_);
    }
    // Every line is laid out: the last chance to stop before the document is sent.
    bool allDone() { return !keepGoing_ || keepGoing_(total_, total_); }

private:
    const KeepGoing& keepGoing_;
    int total_;
    int done_ = 0;
};

bool printAppointments(platform::Printer& printer, const RangeRequest& request,
                       const std::vector<store::Appointment>& appointments, Progress& progress)
{
    // The title comes before the loop, so a section that was asked for but has no entries still
    // shows its title.
    PrintHeadingSectionTitle(printer, QStringLiteral("Appointments"));
    for (const store::Appointment& appointment : appointments) {
        // The title keeps to the value zone even when the time leaves zone 3 free.
        printer.print({{dayColumn(appointment.time), platform::ZoneStep{}, timeSpan(appointment),
                        platform::ToZone{ValueZone}},
                       false});
        PrintEntryText(printer, appointment.Text, appointment.Strikethru, ValueZone);
        // The memo needs both flags: the request must ask for details and the entry itself must be
        // marked as having them.
        if (request.details && appointment.Details)
            PrintTextWrapped(printer, appointment.Memo);
        printer.print(platform::blankLine());
        // The entry is counted after its closing blank line, so the callback hears of finished
        // entries only.
        if (!progress.entryDone())
            return false;
    }
    return true;
}

bool printToDos(platform::Printer& printer, const RangeRequest& request, const std::vector<store::ToDoItem>& toDos,
                Progress& progress)
{
    PrintLaterSectionTitle(printer, QStringLiteral("To Do List"));
    for (const store::ToDoItem& item : toDos) {
        printer.print({{dayColumn(item.date), platform::ZoneStep{}, completionState(item.Completed),
                        platform::ZoneStep{}},
                       false});
        // The text is never struck through here; whether an item is done shows in the completion
        // column printed before it.
        PrintEntryText(printer, item.Text, false, ToDoTextZone);
        if (request.details && item.Details)
            PrintTextWrapped(printer, item.Memo);
        printer.print(platform::blankLine());
        if (!progress.entryDone())
            return false;
    }
    return true;
}

}  // namespace

QString selectionLine(const RangeRequest& request)
{
    // Both kinds together must be tested first, since each later branch looks at one kind alone.
    // The last return is also reached when neither kind is set, so callers have to rule that out,
    // as the range window does.
    if (request.appointments && request.toDos)
        return request.openOnly ? QStringLiteral("   Appointments which are not struck-out and To Do List items which "
                                                 "are not completed")
                                : QStringLiteral("   All Appointments and To Do List items");
    if (request.appointments)
        return request.openOnly ? QStringLiteral("   Appointments which are not struck-out")
                                : QStringLiteral("   All Appointments");
    return request.openOnly ? QStringLiteral("   To Do List items which are not completed")
                            : QStringLiteral("   All To Do List items");
}

RangeEntries readRange(store::Database& db, const RangeRequest& request)
{
    // A kind that is not asked for leaves its vector empty, so it adds nothing to a total taken
    // from the sizes.
    RangeEntries entries;
    if (request.appointments)
        entries.appointments = store::selectRows(
            db, store::queries::appointmentsFromThrough(request.first, request.last, request.openOnly));
    if (request.toDos)
        entries.toDos = store::selectRows(db, store::queries::toDosFromThrough(request.first, request.last,
                                                                              request.openOnly));
    return entries;
}

ListingOutcome PrintRangeListing(platform::Printer& printer, const QString& userName, const RangeRequest& request,
                                 const RangeEntries& entries, const KeepGoing& keepGoing)
{
    // The total counts both vectors whatever the request says. It matches what gets printed when
    // the entries were read with the same request.
    Progress progress(keepGoing, int(entries.appointments.size() + entries.toDos.size()));
    printHeading(printer, userName, request);
    // A kind not asked for counts as complete. The first false skips everything after it, so a
    // listing stopped among the appointments prints no to-do title and does not ask again.
    const bool complete = (!request.appointments || printAppointments(printer, request, entries.appointments, progress))
                          && (!request.toDos || printToDos(printer, request, entries.toDos, progress))
                          && progress.allDone();
    if (!complete) {
        printer.abortDoc();
        return ListingOutcome::Cancelled;
    }
    return printer.endDoc() ? ListingOutcome::Printed : ListingOutcome::NotPrinted;
}

}  // namespace qd::printing
