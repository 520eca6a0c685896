// The program's desktop services, owned together and installed at start.
#pragma once

#include "platform/Services.h"
#include "platform/qt/QtChime.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/DBusNotifier.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtModalRunner.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/SystemClock.h"

namespace qd::platform {

class QtServices {
public:
    // `syncs` runs the sync of a calendar that has one set up; none: no calendar syncs.
    explicit QtServices(CalendarSyncs* syncs = nullptr);

private:
    QtDialogs dialogs_;
    QtFileDialogs fileDialogs_;
    SystemClock clock_;
    QtChime chime_;
    QtPrinter printer_;
    QtClipboard clipboard_;
    QtModalRunner modal_;
    DBusNotifier notifier_;
};

}  // namespace qd::platform
