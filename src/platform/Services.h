// The desktop services the windows use, installed once: the Qt versions by
// the program, recording and scripted versions by the tests.
#pragma once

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

// Keeps a window above all others and brings it to the front.
void showTopmost(QWidget& window);

}  // namespace qd::platform
