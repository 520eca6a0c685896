/*
 * Hands pointers to its member services to install, and has the printer look up the database's
 * folder afresh for each PDF document.
 */
#include "platform/qt/QtServices.h"

#include "shared/ProgramVariables.h"

#include <QFileInfo>

namespace qd::platform {

QtServices::QtServices(CalendarSyncs* syncs)
    : printer_(dialogs_, clock_, [] {
          return QFileInfo(vars().DatabasePath).absolutePath() + QStringLiteral("/Quillday prints");
      })
{
    install({&dialogs_, &fileDialogs_, &clock_, &chime_, &printer_, &clipboard_, &modal_, &notifier_, syncs});
}

}  // namespace qd::platform
