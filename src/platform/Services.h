// The desktop services the windows use, installed once: the Qt versions by
// the program, recording and scripted versions by the tests.
#pragma once

#include "platform/CalendarSync.h"
#include "platform/Chime.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/ModalRunner.h"
#include "platform/Notifier.h"
#include "platform/Printer.h"

class QWidget;

namespace qd::platform {

struct Services {
    Dialogs* dialogs = nullptr;
    FileDialogs* fileDialogs = nullptr;
    Clock* clock = nullptr;
    Chime* chime = nullptr;
    Printer* printer = nullptr;
    Clipboard* clipboard = nullptr;
    ModalRunner* modal = nullptr;
    Notifier* notifier = nullptr;
    CalendarSyncs* syncs = nullptr;   // none: calendars do not sync
};

void install(const Services& services);
const Services& services();

// Shorthands for the windows.
inline Dialogs& dialogs() { return *services().dialogs; }
inline FileDialogs& fileDialogs() { return *services().fileDialogs; }
inline Clock& clock() { return *services().clock; }
inline Chime& chime() { return *services().chime; }
inline Printer& printer() { return *services().printer; }
inline Clipboard& clipboard() { return *services().clipboard; }
inline void showModal(QWidget& window) { services().modal->run(window); }
inline Notifier& notifier() { return *services().notifier; }

// Brings a shown window to the front and gives it the keyboard. Its flags
// stay as they are: a window flag set on a shown window hides it, which
// would end a modal wait. A window that stays above all others carries
// Qt::WindowStaysOnTopHint from before its first showing.
void bringToFront(QWidget& window);

}  // namespace qd::platform
