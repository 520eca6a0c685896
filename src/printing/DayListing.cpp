/*
 * Prints one day's appointments and then its to-do items as a single document, ended by endDoc,
 * whose result is returned. While appointments print, vars().PrintedLineCount grows; that count
 * and the caller's estimate decide whether the to-do list starts a new page, so it must be reset
 * before the appointments.
 */
#include "printing/DayListing.h"

#include "printing/EntryLines.h"
#include "printing/PrintLayout.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "store/Entries.h"

namespace qd::printing {
namespace {

QString timeSpan(const store::Appointment& appointment)
{
    return Format(appointment.time, u"Hh:Nn am/pm") + QStringLiteral(" - ")
           + Format(store::appointmentEnd(appointment), u"Hh:Nn am/pm");
}

void printAppointments(platform::Printer& printer, const std::vector<store::Appointment>& appointments)
{
    // A reference, because PrintTextWrapped adds the memo's lines to this same count: a two-line
    // text with a three-line memo and its blank line adds 2 + 3 + 1 = 6.
    auto& printedLines = vars().PrintedLineCount;
    PrintHeadingSectionTitle(printer, QStringLiteral("Appointments"));
    for (const store::Appointment& appointment : appointments) {
        printer.print({{platform::ZoneStep{}, timeSpan(appointment), platform::ZoneStep{}}, false});
        printedLines += PrintEntryText(printer, appointment.Text, appointment.Strikethru, ValueZone);
        if (appointment.Details)
            PrintTextWrapped(printer, appointment.Memo);
        printer.print(platform::blankLine());
        ++printedLines;
    }
}

void printToDos(platform::Printer& printer, const std::vector<store::ToDoItem>& toDos)
{
    PrintLaterSectionTitle(printer, QStringLiteral("To Do List"));
    for (const store::ToDoItem& item : toDos) {
        printer.print({{platform::ZoneStep{}, completionState(item.Completed), platform::ZoneStep{}}, false});
        PrintEntryText(printer, item.Text, false, ToDoTextZone);
        if (item.Details)
            PrintTextWrapped(printer, item.Memo);
        printer.print(platform::blankLine());
    }
}

}  // namespace

bool PrintDayListing(platform::Printer& printer, const QString& userName,
                     const std::vector<store::Appointment>& appointments, const std::vector<store::ToDoItem>& toDos,
                     int toDoLinesEstimate)
{
    const Date documentDate = appointments.empty() ? toDos.front().date : appointments.front().time;
    vars().PrintedLineCount = 0;
    PrintHeadingNameAndDate(printer, userName, documentDate);
    if (!appointments.empty()) {
        printAppointments(printer, appointments);
        // With 30 lines printed, an estimate of 20 stays on this page and 21 moves to the next.
        if (toDoLinesEstimate + vars().PrintedLineCount > DayListingPageLines) {
            printer.newPage();
            PrintHeadingNameAndDate(printer, userName, documentDate);
            // The heading leaves the font at 12 points; the change to 9 sizes this blank line and
            // the one that opens the to-do title.
            printer.setFontSize(SectionTitleFontSize);
            printer.print(platform::blankLine());
        }
    }
    if (!toDos.empty())
        printToDos(printer, toDos);
    return printer.endDoc();
}

}  // namespace qd::printing
