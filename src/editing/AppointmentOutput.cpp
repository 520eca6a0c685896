/*
 * Turns one appointment sheet into a printed page or a clipboard text; both take their time from
 * timeSpan, so they word it alike.
 */
#include "editing/AppointmentOutput.h"

#include "editing/EntryPrint.h"
#include "printing/PrintLayout.h"
#include "shared/Format.h"

namespace qd::editing {
namespace {

QString timeSpan(const AppointmentSheet& appointment)
{
    return appointment.startTime + QStringLiteral(" - ") + appointment.endTime;
}

}  // namespace

bool printAppointment(platform::Printer& printer, const AppointmentSheet& appointment)
{
    printing::PrintHeadingBlock(printer, appointment.userName, appointment.date,
                                QStringLiteral("Appointment Detail"));
    printer.print(platform::atZone(printing::LabelZone, timeSpan(appointment)));
    PrintEntryTitle(printer, appointment.title, appointment.struck);
    PrintEntryDetails(printer, appointment.details);
    // Only the result of endDoc decides what the caller is told about the page.
    return printer.endDoc();
}

QString appointmentClipboardText(const AppointmentSheet& appointment)
{
    // With details, the extra LF here follows the title's CR LF and sets them apart; without any,
    // the text ends right after the title's CR LF.
    const QString tail = appointment.details.isEmpty() ? QString() : QStringLiteral("\n") + appointment.details;
    return QStringLiteral("Appointment information from ") + appointment.userName + QStringLiteral("\r\n\n")
        + Format(appointment.date, u"dddd, mmmm d, yyyy   ") + timeSpan(appointment) + QStringLiteral("\r\n\n")
        + appointment.title + QStringLiteral("\r\n") + tail;
}

}  // namespace qd::editing
