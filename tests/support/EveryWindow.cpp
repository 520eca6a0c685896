/*
 * Keeps a table of named openers, one for each window, and runs a check on a window while it is
 * showing. An opener gets the main window as its argument and goes through its day view's signals,
 * its own methods or the window's static entry point. A modal window is checked by a handler
 * queued before the opener runs, and any other is looked up by object name after the opener
 * returns. Both routes end in the same step, which checks the window and closes it.
 */
#include "support/EveryWindow.h"

#include "calendar/frmSpecialDays.h"
#include "calendar/frmYear.h"
#include "dayview/frmDisplayDay.h"
#include "editing/CopyStrip.h"
#include "editing/frmMontha.h"
#include "editing/frmNewStartTime.h"
#include "help/frmHelpIndex.h"
#include "maintenance/frmArchive.h"
#include "maintenance/frmSyncConflicts.h"
#include "maintenance/frmSyncSetup.h"
#include "platform/Services.h"
#include "reminders/frmReminder.h"
#include "reminders/frmReturnToToday.h"
#include "reminders/frmSnoozeReminder.h"
#include "search/frmSearchResults.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "startup/frmDBNotFound.h"
#include "startup/frmSplash.h"
#include "startup/mdiStart.h"
#include "store/Database.h"
#include "store/Entries.h"
#include "store/Rows.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace qd::test {
namespace {

using Main = startup::mdiStart;

store::Database* calendarOf(Main& main)
{
    return &main.database();
}

// One label for each appointment slot of the displayed day, in slot order, so a list index is also
// the slot number. The labels look like "6:30a".
QStringList slotTimes()
{
    QStringList times;
    for (int slot = 0; slot < store::AppointmentSlots; ++slot)
        times << Format(store::slotStart(vars().DisplayDate, slot), u"h:Nna/p");
    return times;
}

// Also raises the shared copying flag. As this call is an argument of openCopyPicker, the flag is
// up before the picker starts.
editing::CopyStrip appointmentStrip()
{
    vars().CopyingAppointment = true;
    return {vars().DisplayDate, QStringLiteral("6:30a"), QStringLiteral("6:59a"),
            QStringLiteral("Title"), {}, 1, 0};
}

// Visibility is tested as well as the name, because a closed window that still exists stays among
// the top-level widgets. Gives null when no window matches.
QWidget* shownWindowNamed(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

}  // namespace

// The table is built on the first call and shared afterwards. It can outlive a main window because
// the openers receive theirs only when they run. The opener for mdiStart is empty, since that
// window is already there.
const std::vector<WindowOpening>& everyWindow()
{
    static const std::vector<WindowOpening> windows{
        {"mdiStart", [](Main&) {}},
        {"frmSplash", [](Main&) { startup::frmSplash::open(); }},
        {"frmDBNotFound", [](Main& main) { startup::frmDBNotFound::ask(&main, false); }},
        {"frmEditAppt", [](Main& main) { emit main.dayView()->appointmentRequested(16); }},
        {"frmEditToDo", [](Main& main) { emit main.dayView()->toDoRequested(3); }},
        {"frmNewStartTime", [](Main& main) { editing::frmNewStartTime::pick(&main, slotTimes(), 16, vars().DisplayDate); }},
        {"frmMontha", [](Main& main) { editing::openCopyPicker(main.database(), appointmentStrip()); }},
        {"frmReminder", [](Main&) { reminders::frmReminder::remind(QStringLiteral("3:00p appointment: \r\nTitle")); }},
        {"frmSnoozeReminder", [](Main&) { reminders::frmSnoozeReminder::remind(); }},
        {"frmReturnToToday", [](Main&) { reminders::frmReturnToToday::ask(); }},
        {"frmMonth", [](Main& main) { emit main.dayView()->monthRequested(); }},
        {"frmYear", [](Main& main) { calendar::frmYear::open([&main] { return calendarOf(main); }); }},
        {"frmWeekAtaGlance", [](Main& main) { main.openWeekView(vars().DisplayDate); }},
        {"frmSpecialDays", [](Main& main) { main.openSpecialDays(); }},
        {"frmSearch", [](Main& main) { emit main.dayView()->searchRequested(); }},
        {"frmSearchResults", [](Main& main) { (new search::frmSearchResults(&main))->show(); }},
        {"frmPrint", [](Main& main) { emit main.dayView()->printRequested(); }},
        {"frmPrintRange", [](Main& main) { main.openRangePrint(vars().DisplayDate, vars().DisplayDate); }},
        {"frmFile", [](Main& main) { emit main.dayView()->fileRequested(); }},
        {"frmArchive", [](Main& main) { maintenance::frmArchive::archive([&main]() -> store::Database& { return main.database(); }, &main); }},
        {"frmSyncSetup", [](Main& main) {
             platform::showModal(*new maintenance::frmSyncSetup([&main]() -> store::Database& { return main.database(); }, nullptr, &main));
         }},
        {"frmSyncConflicts", [](Main& main) {
             maintenance::frmSyncConflicts::open({QStringLiteral("\"Dentist\" on 3/2/2027 9:00a: changed here and on the server")}, &main);
         }},
        {"frmHelp", [](Main& main) { emit main.dayView()->helpRequested(); }},
        {"frmHelpIndex", [](Main& main) { help::frmHelpIndex::choose({QStringLiteral("Topic")}, &main); }},
    };
    return windows;
}

bool whileOpen(const WindowOpening& window, Main& main, TestServices& services,
               const std::function<void(QWidget&)>& check)
{
    // The main window is checked as it stands and left open, as the caller still owns the use of
    // it.
    if (window.name == QLatin1String("mdiStart")) {
        check(main);
        return true;
    }
    bool checked = false;
    // Checks the window only if it has the wanted name, and only the first time. Whatever is
    // handed in gets closed, even under another name, so that a modal box cannot hold up the
    // opener.
    const auto inspect = [&](QWidget& shown) {
        if (shown.objectName() == window.name && !checked) {
            checked = true;
            check(shown);
        }
        shown.close();
    };
    // Must be queued before the opener runs, since a modal window does not return control until it
    // is closed.
    services.modal.handlers.push_back(inspect);
    // The archive opener needs a file choice ready, here a file in the same folder as the
    // calendar.
    if (window.name == QLatin1String("frmArchive"))
        services.fileDialogs.choices.push_back(QFileInfo(main.database().path()).dir().filePath(
            QStringLiteral("QuilldayArchive.mdb")));
    window.open(main);
    if (!checked) {
        // No modal showing produced the window, so the handler is dropped before it can meet a
        // later one; it refers to locals of this call.
        services.modal.handlers.clear();
        if (QWidget* shown = shownWindowNamed(window.name))
            inspect(*shown);
    }
    // Handles events still pending after the close before the caller goes on.
    QApplication::processEvents();
    return checked;
}

}  // namespace qd::test
