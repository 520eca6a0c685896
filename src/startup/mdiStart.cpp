/*
 * Runs the main window for one open calendar, from taking over the database to the last sync at
 * the end. open() builds the window around the database and publishes it in current, through which
 * the other windows find the calendar; connectDayView then routes the day view's requests to
 * editors, views, search and printing. A window serves one calendar: changing files closes it and
 * starts again from a new splash. Closing goes through closeEvent, which asks the user unless
 * closingFromCode_ is set and gives the sync its last run.
 */
#include "startup/mdiStart.h"

#include "calendar/CalendarJumps.h"
#include "calendar/frmMonth.h"
#include "calendar/frmSpecialDays.h"
#include "calendar/frmWeekAtaGlance.h"
#include "dayview/frmDisplayDay.h"
#include "editing/EditorOpening.h"
#include "help/frmHelp.h"
#include "maintenance/frmFile.h"
#include "platform/Services.h"
#include "printing/frmPrint.h"
#include "search/SearchWindows.h"
#include "shared/Colours.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "startup/SyncRunner.h"
#include "startup/frmSplash.h"
#include "store/Database.h"
#include "store/SettingsHolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

namespace qd::startup {
namespace {

// Becomes null by itself when the window is deleted, so instance() gives null between two
// calendars instead of a dangling pointer.
QPointer<mdiStart> current;

// Secondary windows closed before the main window when the user quits,
// in this order.
constexpr const char* SecondaryWindows[] = {"frmSpecialDays", "frmHelp",  "frmMonth",      "frmMontha",
                                            "frmSearch",      "frmSearchResults", "frmYear", "frmFile",
                                            "frmPrintRange",  "frmWeekAtaGlance", "frmSyncConflicts"};

void closeSecondaryWindows()
{
    closeWindowsNamed(SecondaryWindows);
}

// Every window asks for the open calendar at each event: another file may
// have been opened since it was shown.
store::OpenCalendar openCalendar()
{
    // The window is looked up at the time of the call; a captured database would dangle after a
    // switch. Callers get null while there is no main window.
    return store::OpenCalendar([]() -> store::Database* {
        mdiStart* main = mdiStart::instance();
        return main ? &main->database() : nullptr;
    });
}

}  // namespace

// Sets up the bare frame. The database, settings, day view and sync are filled in by open(), so a
// window made in another way is not usable.
mdiStart::mdiStart()
{
    setObjectName(QStringLiteral("mdiStart"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Harlowen Calendar"));
    setWindowIcon(pictures::computerIcon());
    resize(pxSize(11625, 7830));
    auto* workArea = new QWidget(this);
    setBackColour(workArea, colours::system(colours::System::ApplicationWorkspace));
    setCentralWidget(workArea);
}

// Defined here, where Database and SettingsHolder are complete types, as their unique_ptr members
// need for deletion.
mdiStart::~mdiStart() = default;

mdiStart* mdiStart::instance()
{
    return current.data();
}

mdiStart* mdiStart::open(std::unique_ptr<store::Database> calendar, std::unique_ptr<HandOverListener> handOver)
{
    // The order matters: the settings holder needs the database, the day view needs both, and
    // current is set before loadDayView() so that openCalendar() already finds this window. The
    // sync comes last because it watches the day view for its first paint.
    auto* window = new mdiStart;
    window->db_ = std::move(calendar);
    window->handOver_ = std::move(handOver);
    window->settings_ = std::make_unique<store::SettingsHolder>(*window->db_);
    current = window;
    window->loadDayView();
    window->show();
    window->sync_ = new SyncRunner(window->db_->path(), *window->dayView_, window);
    return window;
}

store::Database& mdiStart::database()
{
    // Valid once open() has stored the database. That happens before current is set, so whoever
    // comes through instance() meets the condition.
    return *db_;
}

void mdiStart::loadDayView()
{
    dayView_ = new dayview::frmDisplayDay(*db_, *settings_, centralWidget());
    dayView_->setGeometry(0, 0, px(dayview::frmDisplayDay::Width), px(dayview::frmDisplayDay::Height));
    connectDayView();
    dayView_->show();
}

// The windows the day view asks for open over this window.
void mdiStart::connectDayView()
{
    using dayview::frmDisplayDay;
    // The day view exists before sync_ does, so the handler reads the member when it runs. The
    // inner lambda may capture slot by reference because whileEditing() runs it before returning.
    connect(dayView_, &frmDisplayDay::appointmentRequested, this,
            [this](int slot) { sync_->whileEditing([&] { editing::openAppointmentEditor(*dayView_, slot, this); }); });
    connect(dayView_, &frmDisplayDay::toDoRequested, this,
            [this](int row) { sync_->whileEditing([&] { editing::openToDoEditor(*dayView_, row, this); }); });
    connect(dayView_, &frmDisplayDay::helpRequested, this, [this] { help::frmHelp::open(openCalendar(), this); });
    connect(dayView_, &frmDisplayDay::dayUnreadable, this, &mdiStart::offerAnotherCalendar);
    connect(dayView_, &frmDisplayDay::quitRequested, this, &QWidget::close);
    connect(dayView_, &frmDisplayDay::monthRequested, this,
            [] { calendar::frmMonth::openOnMonthOf(vars().DisplayDate, openCalendar()); });
    // CalendarJumps is shared and can outlive this window. Naming this as the receiver drops the
    // connection when the window is deleted, so a jump after a switch does not reach the old one.
    connect(&calendar::CalendarJumps::instance(), &calendar::CalendarJumps::dayChosen, this, [this](Date day) {
        dayView_->showDate(day);
        platform::bringToFront(*this);
    });
    connect(dayView_, &frmDisplayDay::fileRequested, this, &mdiStart::openFileWindow);
    connect(dayView_, &frmDisplayDay::printRequested, this, &mdiStart::printDay);
    // Owned by this window and so gone with it; the next calendar's window makes its own.
    auto* searchWindows = new search::SearchWindows(openCalendar(), this);
    connect(dayView_, &frmDisplayDay::searchRequested, searchWindows, &search::SearchWindows::openSearch);
    connect(searchWindows, &search::SearchWindows::hitChosen, this, [this](Date day) {
        bringToFrontRestored();
        dayView_->showDateForPendingJump(day);
    });
    connect(dayView_, &frmDisplayDay::weekRequested, this, [this] { openWeekView(vars().DisplayDate); });
    connect(&calendar::CalendarJumps::instance(), &calendar::CalendarJumps::weekChosen, this,
            &mdiStart::openWeekView);
}

void mdiStart::bringToFrontRestored()
{
    // Clears the minimized bit and keeps the others, so a window that was maximized before it was
    // minimized comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    platform::bringToFront(*this);
}

void mdiStart::comeForward()
{
    // A hand-over request can arrive while start-up is still asking for the user's name, before
    // there is a main window; then just the dialog is raised. When both exist the dialog is raised
    // second, to end up in front.
    if (mdiStart* main = instance())
        main->bringToFrontRestored();
    // While a dialog waits for an answer, that dialog is the window to work in.
    if (QWidget* dialog = QApplication::activeModalWidget())
        platform::bringToFront(*dialog);
}

void mdiStart::openFileWindow()
{
    using maintenance::frmFile;
    auto* window = new frmFile(*settings_, openCalendar(), this);
    // Set before the window is shown, so its sync controls act on this calendar's runner.
    window->setSyncControl(sync_);
    // Both tear this window down: only once the file window's handler and
    // its modal showing have returned.
    connect(window, &frmFile::calendarChosen, this, &mdiStart::switchCalendar, Qt::QueuedConnection);
    connect(window, &frmFile::quitConfirmed, this, &mdiStart::quitProgram, Qt::QueuedConnection);
    // Queued too, so the editor opens after the file window's handler has returned.
    connect(window, &frmFile::specialDaysRequested, this, &mdiStart::openSpecialDays, Qt::QueuedConnection);
    platform::showModal(*window);
    // Read once the modal showing is over. The flag is cleared so that the next closing of the
    // file window does not reload the day again without cause.
    if (vars().DataArchived) {
        vars().DataArchived = false;
        dayView_->reloadDay();
    }
}

void mdiStart::switchCalendar(const QString& path)
{
    // The windows on the old calendar go first, while the main window they look up still exists.
    // The old window is deleted from the event loop after this call, and the new splash goes
    // looking for its file when its 1500 ms timer fires.
    closeSecondaryWindows();
    closeWithoutAsking();
    frmSplash::open(path);
}

void mdiStart::openWeekView(Date day)
{
    auto* week = calendar::frmWeekAtaGlance::open(this, day, openCalendar());
    if (!week)
        return;
    // The window is kept for the next opening: connected once.
    connect(week, &calendar::frmWeekAtaGlance::goToDayRequested, dayView_,
            &dayview::frmDisplayDay::showDateForPendingJump, Qt::UniqueConnection);
    // Qt can recognise a repeated connection for member functions but not for lambdas, which is
    // why printWeek is a method of its own.
    connect(week, &calendar::frmWeekAtaGlance::printRequested, this, &mdiStart::printWeek, Qt::UniqueConnection);
}

void mdiStart::printWeek(Date monday, Date sunday, bool appointments)
{
    openRangePrint(monday, sunday, appointments ? printing::RangeKinds::AppointmentsOnly : printing::RangeKinds::ToDosOnly);
}

void mdiStart::openSpecialDays()
{
    // May be null, in which case there is nothing to connect.
    auto* editor = calendar::frmSpecialDays::open(this, openCalendar());
    if (editor)
        connect(editor, &calendar::frmSpecialDays::specialDaysChanged, this, &mdiStart::nameDaysAnew,
                Qt::UniqueConnection);
}

void mdiStart::nameDaysAnew()
{
    // Both places that show a day's name are redrawn in place; the day's entries are not reloaded.
    dayView_->RefreshDayHeader();
    calendar::frmWeekAtaGlance::redrawHolidayNames();
}

// The print choice, then the print chosen.
void mdiStart::printDay()
{
    switch (printing::frmPrint::choose(this)) {
    case printing::DayPrintChoice::Detail:
        dayView_->PrintDayDetail();
        break;
    case printing::DayPrintChoice::Image:
        dayView_->PrintDayImage();
        break;
    case printing::DayPrintChoice::Range:
        // Both ends count, so adding 6 gives a week: from the 1st, the range runs to the 7th.
        openRangePrint(vars().DisplayDate, vars().DisplayDate.addDays(6));
        break;
    case printing::DayPrintChoice::Nothing:
        break;
    }
}

void mdiStart::openRangePrint(Date first, Date last, printing::RangeKinds kinds)
{
    // The print window gets functions rather than values, so the calendar and the user's name are
    // looked up when it asks for them.
    printing::frmPrintRange::open(this, {openCalendar(), [this] { return dayView_->userName(); }}, first, last, kinds);
}

// The same way out as at start-up: locate another calendar or restore a
// back-up, instead of a window that cannot show the days.
void mdiStart::offerAnotherCalendar(const QString& reason)
{
    const platform::Answer answer = platform::dialogs().message(
        reason + QStringLiteral("\n\nDo you want to locate another calendar, or restore a back-up, now? "
                                "No stays on the last day Quillday could read."),
        QStringLiteral("Cannot read database"), platform::Buttons::YesNo, platform::Icon::Exclamation);
    if (answer != platform::Answer::Yes)
        return;
    // Copied before the window closes. Passed on with true, it makes LocateDatabase skip opening
    // this file and offer the choices at once.
    const QString refused = vars().DatabasePath;
    closeWithoutAsking();
    frmSplash::open(refused, true);
}

void mdiStart::closeWithoutAsking()
{
    // Must be set before close(), which runs closeEvent() before it returns. It is not reset,
    // since the window is deleted after closing.
    closingFromCode_ = true;
    close();
}

void mdiStart::quitProgram()
{
    // Needed here because closeEvent() leaves the secondary windows alone when the closing comes
    // from code.
    closeSecondaryWindows();
    closeWithoutAsking();
    QApplication::quit();
}

void mdiStart::closeEvent(QCloseEvent* event)
{
    // The callers have already settled the matter with the user and decide themselves what
    // follows, a new splash or the end of the program, so there is no question and no quit() here.
    if (closingFromCode_) {
        event->accept();
        // Waits at most SyncRunner::QuitWaitMs, 3000 ms, and does nothing when the calendar has no
        // sync. The database is still open at this point, as the window is deleted later.
        sync_->finish();
        return;
    }
    if (platform::dialogs().message(QStringLiteral("Do you want to quit Quillday?"), QStringLiteral("Confirm Quit"),
                                    platform::Buttons::YesNo) != platform::Answer::Yes) {
        // Any answer but Yes keeps the window open with nothing closed or synced.
        event->ignore();
        return;
    }
    event->accept();
    closeSecondaryWindows();
    // Comes before quit(), while the calendar is still open, so that the user's latest changes get
    // their chance to be sent.
    sync_->finish();
    QApplication::quit();
}

}  // namespace qd::startup
