// What an appointment looks like outside the program: its printed detail
// page and its clipboard text.
#pragma once

#include "platform/Printer.h"
#include "shared/Date.h"

#include <QString>

namespace qd::editing {

// The appointment as the editor shows it, unsaved edits included.
struct AppointmentSheet {
    QString userName;
    Date date;               // the shown day
    QString startTime;       // "6:30a"
    QString endTime;         // "7:29a"
    QString title;
    bool struck = false;
    QString details;         // lines end with CR LF; empty when there are none
};

// One document: the heading block, the time span, the title (struck through
// when the appointment is) and the wrapped details. vars().PrintedLineCount
// is not reset first: this page is not part of a day print.
// False when the printer could not make the document.
bool printAppointment(platform::Printer& printer, const AppointmentSheet& appointment);

// Plain text with CR LF line ends, some followed by an extra LF, in the
// sequence users have always pasted from it.
QString appointmentClipboardText(const AppointmentSheet& appointment);

}  // namespace qd::editing
