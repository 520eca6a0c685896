#include "startup/StartupSequence.h"

#include "calendar/SpecialDayTable.h"
#include "platform/Services.h"
#include "reminders/CalendarInUse.h"
#include "shared/ProgramVariables.h"
#include "startup/HandOverListener.h"
#include "startup/HandOverRequest.h"
#include "startup/LocateDatabase.h"
#include "startup/frmSplash.h"
#include "startup/mdiStart.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"
#include "store/SettingsHolder.h"
#include "store/SettingsRow.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QLabel>

#include <memory>

namespace qd::startup {
namespace {

constexpr int Attempts = 3;
constexpr Byte QuitChosen = 3;

void tellCannotOpen(const QString& why)
{
    platform::dialogs().message(why, QStringLiteral("Cannot open database"), platform::Buttons::OK,
                                platform::Icon::Exclamation);
}

QString reason(const std::exception& e)
{
    if (const auto* storeError = dynamic_cast<const store::StoreError*>(&e))
        return storeError->message();
    return QString::fromUtf8(e.what());
}

// The settings row of the calendar just found, or false after telling the
// user why it cannot be read.
bool readSettingsOf(store::Database& db, store::Settings& settings)
{
    try {
        settings = store::readSettings(db);
        return true;
    } catch (const std::exception& e) {
        tellCannotOpen(reason(e));
        return false;
    }
}

// Claims the calendar, unless its lock file cannot be written (a full disk,
// a folder not writable): then false after telling the user, who gets the
// ways out of a file that cannot be used. A calendar held by another
// program is left for the hand-over.
bool lockWritable(store::Database& db)
{
    try {
        db.claim();
        return true;
    } catch (const store::StoreError& e) {
        tellCannotOpen(e.message());
        return false;
    }
}

// A calendar that has never been set up asks once for its user's name; the
// answer is kept at once, and an empty answer keeps the stored name.
void setUpOnFirstUse(store::Database& db, store::Settings& settings)
{
    if (!settings.NeverSetUp)
        return;
    const QString answer = platform::dialogs()
                               .input(QStringLiteral("Please type your name, then click <OK>"),
                                      QStringLiteral("Welcome to Quillday"), QString())
                               .value_or(QString());
    if (!answer.isEmpty())
        settings.UserName = answer;
    settings.NeverSetUp = false;
    store::writeSettings(db, settings);
}

// A calendar on a shared folder may be marked open by Quillday on another
// computer, which this one cannot ask: the user says whether it still runs
// there. False when the mark stays.
bool claimFromOtherComputer(store::Database& db)
{
    const QString computer = db.heldOnComputer();
    if (computer.isEmpty())
        return false;
    const QString question = QStringLiteral("The calendar \"%1\" is marked as open by Quillday on the computer "
                                            "\"%2\". If Quillday no longer runs there, you may take the calendar "
                                            "over; if it does, both would write over each other's changes.\n\n"
                                            "Take the calendar over?")
                                 .arg(db.path(), computer);
    return platform::dialogs().message(question, QStringLiteral("Calendar open on another computer"),
                                       platform::Buttons::YesNo, platform::Icon::Exclamation)
               == platform::Answer::Yes
           && db.claimFromOtherComputer();
}

// The calendar is open in another program: that program comes to the front
// instead, and this one ends. Only when it does not answer is the user told.
void handOverToTheOpenProgram(frmSplash& splash, const QString& calendar)
{
    auto* request = new HandOverRequest(calendar, &splash);
    QObject::connect(request, &HandOverRequest::finished, &splash, [&splash, calendar](bool handedOver) {
        if (!handedOver)
            platform::dialogs().message(QStringLiteral("The calendar \"%1\" is already open in another Quillday "
                                                       "window. Quillday ends here; use the window that is open.")
                                            .arg(calendar),
                                        QStringLiteral("Calendar already open"), platform::Buttons::OK,
                                        platform::Icon::Exclamation);
        splash.endProgram();
    });
    request->start();
}

}  // namespace

void runStartupSequence(frmSplash& splash)
{
    std::unique_ptr<store::Database> db;
    store::Settings settings;
    bool refused = splash.locationRefused();
    for (int attempt = 1; attempt <= Attempts && !db; ++attempt) {
        db = LocateDatabase(splash.lblstrDBLocation->text(), &splash, refused);
        refused = false;
        if (db) {
            if (!readSettingsOf(*db, settings)) {
                db.reset();
            } else if (!lockWritable(*db)) {
                db.reset();
                refused = true;
            }
        } else if (attempt < Attempts && vars().DbNotFoundChoice == QuitChosen) {
            splash.endProgram();
            return;
        }
    }
    if (!db) {
        platform::dialogs().message(QStringLiteral("Quillday must have database file 'Quillday.mdb'"),
                                    QStringLiteral("Cannot Locate Database File!"));
        splash.endProgram();
        return;
    }
    // Two programs on one file would write over each other's changes.
    if (!db->claim() && !claimFromOtherComputer(*db)) {
        if (db->heldOnComputer().isEmpty())
            handOverToTheOpenProgram(splash, db->path());
        else
            splash.endProgram();
        return;
    }
    // From here on the calendar is this program's: a later start on it, even
    // while the name is asked for below, brings this program forward, and
    // quillday-reminders follows it.
    auto handOver = std::make_unique<HandOverListener>(db->path());
    QObject::connect(handOver.get(), &HandOverListener::comeForwardRequested, &mdiStart::comeForward);
    reminders::announceCalendarInUse(db->path());
    store::removeLeftoverCopies(QFileInfo(db->path()).absolutePath(), db->path());

    try {
        // Every "today" the program works out, from the first load on, uses
        // the open calendar's clock adjustment.
        store::takeUpSettings(settings);
        vars().DisplayDate = platform::clock().now().addHours(settings.TimeAdjust).datePart();
        setUpOnFirstUse(*db, settings);
        splash.close();
        calendar::loadSpecialDays(*db);
    } catch (const std::exception& e) {
        tellCannotOpen(reason(e));
        splash.endProgram();
        return;
    }
    vars().SearchJumpPending = false;
    mdiStart::open(std::move(db), std::move(handOver));
}

}  // namespace qd::startup
