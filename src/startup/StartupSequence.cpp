#include "startup/StartupSequence.h"

#include "calendar/SpecialDayTable.h"
#include "platform/Services.h"
#include "shared/ProgramVariables.h"
#include "startup/LocateDatabase.h"
#include "startup/frmSplash.h"
#include "startup/mdiStart.h"
#include "store/Database.h"
#include "store/SettingsRow.h"
#include "store/StoreError.h"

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

// The calendar at vars().DatabasePath with its settings row read, or null
// after telling the user why it cannot be used (it may have changed, or be
// read-only, since it was found).
std::unique_ptr<store::Database> openCalendar(store::Settings& settings)
{
    try {
        auto db = store::Database::open(vars().DatabasePath);
        settings = store::readSettings(*db);
        return db;
    } catch (const std::exception& e) {
        tellCannotOpen(reason(e));
        return nullptr;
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

}  // namespace

void runStartupSequence(frmSplash& splash)
{
    std::unique_ptr<store::Database> db;
    store::Settings settings;
    for (int attempt = 1; attempt <= Attempts && !db; ++attempt) {
        if (LocateDatabase(splash.lblstrDBLocation->text(), &splash)) {
            db = openCalendar(settings);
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

    try {
        // Every "today" the program works out, from the first load on, uses
        // the open calendar's clock adjustment.
        vars().TimeAdjustHours = Integer(settings.TimeAdjust);
        vars().ReminderLeadMinutes = Byte(settings.ReminderAdjust);
        vars().DisplayDate = platform::clock().now().addHours(settings.TimeAdjust).datePart();
        setUpOnFirstUse(*db, settings);
        splash.close();
        calendar::loadSpecialDays(*db);
    } catch (const std::exception& e) {
        tellCannotOpen(reason(e));
        splash.endProgram();
        return;
    }
    db.reset();  // the main window opens its own connection
    vars().SearchJumpPending = false;
    mdiStart::open();
}

}  // namespace qd::startup
