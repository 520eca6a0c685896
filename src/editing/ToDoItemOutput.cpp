#include "editing/ToDoItemOutput.h"

#include "editing/EntryPrint.h"
#include "printing/PrintLayout.h"
#include "shared/Format.h"

namespace qd::editing {
namespace {

QString status(const ToDoItemSheet& item)
{
    return item.completed ? QStringLiteral("Project is Completed") : QStringLiteral("Project is NOT Completed");
}

}  // namespace

bool printToDoItem(platform::Printer& printer, const ToDoItemSheet& item)
{
    using platform::atZone;
    using printing::LabelZone;

    printing::PrintHeadingBlock(printer, item.userName, item.date, QStringLiteral("To Do Item Detail"));
    printer.print(atZone(LabelZone, QStringLiteral("Project number ") + item.projectNumber));
    printer.print(platform::blankLine());
    printer.print(atZone(LabelZone, status(item)));
    // The title is not struck through even when the item is completed; the status line above tells
    // that.
    PrintEntryTitle(printer, item.title, false);
    PrintEntryDetails(printer, item.details);
    return printer.endDoc();
}

QString toDoClipboardText(const ToDoItemSheet& item)
{
    // With details "x" the title is followed by CR LF LF, x, CR LF LF and the status; without
    // details by CR LF CR LF LF and the status.
    const QString tail = item.details.isEmpty() ? QString() : QStringLiteral("\n") + item.details;
    return QStringLiteral("To Do List information from ") + item.userName + QStringLiteral("\r\n\n")
        + Format(item.date, u"dddd, mmmm d, yyyy   ") + QStringLiteral("\r\n\n") + item.title
        + QStringLiteral("\r\n") + tail + QStringLiteral("\r\n\n") + status(item);
}

}  // namespace qd::editing
