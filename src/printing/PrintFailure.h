// Telling the user that a printout was not made, so a print that failed is
// never taken for one that went to the printer or into a file.
#pragma once

#include <QString>

namespace qd::printing {

// Tells the user that `what` ("appointment", "day's listing" ...) could not
// be printed: the printer, or the PDF file for the printout, could not be
// opened. Nothing when `printed`.
void tellIfNotPrinted(bool printed, const QString& what);

}  // namespace qd::printing
