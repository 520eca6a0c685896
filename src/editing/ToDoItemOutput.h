// What a to-do item looks like outside the program: its printed detail page
// and its clipboard text.
#pragma once

#include "platform/Printer.h"
#include "shared/Date.h"

#include <QString>

namespace qd::editing {

// The item as the editor shows it, unsaved edits included.
struct ToDoItemSheet {
    QString userName;
    Date date;               // the shown day
    QString projectNumber;   // the row's number text, "1" to "24"
    bool completed = false;
    QString title;
    QString details;         // lines end with CR LF; empty when there are none
};

// One document: the heading block, the project number and state, the title
// and the wrapped details. vars().PrintedLineCount is not reset first: this
// page is not part of a day print that counts its lines.
// False when the printer could not make the document.
bool printToDoItem(platform::Printer& printer, const ToDoItemSheet& item);

// Plain text in the exact character sequence users have always pasted from
// it: CR LF line ends, some followed by an extra LF.
QString toDoClipboardText(const ToDoItemSheet& item);

}  // namespace qd::editing
