/*
 * Points the shared program variables and the fake clock at a test calendar, then builds windows
 * over it. The day view works on the fixture's own connection, while the main window gets a second
 * one opened from the same path.
 */
#include "support/DayFixture.h"

#include "dayview/frmDisplayDay.h"
#include "editing/EditorOpening.h"
#include "shared/ProgramVariables.h"
#include "startup/mdiStart.h"
#include "store/Database.h"
#include "store/SettingsRow.h"

namespace qd::test {

DayFixture::DayFixture(Date day, Date now, const QString& userName)
{
    vars().DatabasePath = file.path();
    vars().DisplayDate = day;
    services.clock.time = now;
    if (!userName.isEmpty()) {
        // The whole row is read, changed and written back, so the other settings keep their
        // values.
        store::Settings settings = store::readSettings(file.db());
        settings.UserName = userName;
        store::writeSettings(file.db(), settings);
    }
}

std::unique_ptr<dayview::frmDisplayDay> DayFixture::dayView()
{
    auto view = std::make_unique<dayview::frmDisplayDay>(file.db(), settings, nullptr);
    dayview::frmDisplayDay* page = view.get();
    // With the page as context object, both connections end when the view is destroyed.
    QObject::connect(page, &dayview::frmDisplayDay::appointmentRequested, page,
                     [page](int slot) { editing::openAppointmentEditor(*page, slot, page); });
    QObject::connect(page, &dayview::frmDisplayDay::toDoRequested, page,
                     [page](int row) { editing::openToDoEditor(*page, row, page); });
    return view;
}

startup::mdiStart* DayFixture::openMainWindow()
{
    return startup::mdiStart::open(store::Database::open(file.path()));
}

}  // namespace qd::test
