// The detailed listing of one day: its appointments with their times, then
// its to-do items, each with its details.
#pragma once

#include "platform/Printer.h"
#include "store/Rows.h"

#include <QString>

#include <vector>

namespace qd::printing {

// More body lines than this on the first page send the to-do list to a page
// of its own.
constexpr int DayListingPageLines = 50;

// Prints the listing of a day's entries (in time order; at least one entry)
// as one document and ends it; whether it was made. The to-do list goes to
// a new page under a repeated heading when the appointment lines printed
// plus `toDoLinesEstimate` exceed DayListingPageLines. Sets
// vars().PrintedLineCount.
bool PrintDayListing(platform::Printer& printer, const QString& userName,
                     const std::vector<store::Appointment>& appointments, const std::vector<store::ToDoItem>& toDos,
                     int toDoLinesEstimate);

}  // namespace qd::printing
