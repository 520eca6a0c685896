/*
 * Turns a print's true-or-false result into a message for the user: false brings an exclamation
 * box naming what was not printed, true brings nothing.
 */
#include "printing/PrintFailure.h"

#include "platform/Services.h"

namespace qd::printing {

void tellIfNotPrinted(bool printed, const QString& what)
{
    if (!printed)
        platform::dialogs().message(QStringLiteral("The %1 could not be printed: the printer, or the PDF file for the "
                                                   "printout, could not be opened.").arg(what),
                                    QStringLiteral("Not printed"), platform::Buttons::OK, platform::Icon::Exclamation);
}

}  // namespace qd::printing
