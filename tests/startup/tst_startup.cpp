// The start-up from the splash window to the main window: finding the
// calendar file (with the not-found choices, locate and restore), refused
// files, the first-use name prompt and the first displayed date.

#include "dayview/frmDisplayDay.h"
#include "reminders/CalendarInUse.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "startup/HandOverListener.h"
#include "startup/HandOverRequest.h"
#include "startup/frmDBNotFound.h"
#include "startup/frmSplash.h"
#include "startup/mdiStart.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/SettingsRow.h"
#include "support/FullDisk.h"
#include "support/TestDatabase.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocalServer>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <vector>

using namespace qd;
using namespace qd::startup;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Drives the program's start from the splash to the main window, with every dialog answered by a
// script. Each test first places files in a temporary working folder and queues its answers in
// services_: handlers for modal windows, choices for file dialogs, answers and inputs for message
// boxes. It then lets the splash timer fire and compares what was shown, which database path was
// taken and whether a main window exists. The queues must be filled before the start, because the
// whole sequence usually runs within one call. init and cleanup give each test fresh services and
// an empty folder.
const QString NameTitle = QStringLiteral("Please type your name, then click <OK> | Welcome to Quillday");
const QString CannotLocate = QStringLiteral("Quillday must have database file 'Quillday.mdb'");
const QString LocateTitle = QStringLiteral("Please select Quillday database location");
const QString RestoreTitle = QStringLiteral("Restore from where?");

// What runStartup observed. Both values stay false when the timer was not running, so a test that
// expects the splash to be gone fails as well.
struct Outcome {
    bool ended = false;       // the program was told to end
    bool splashGone = false;  // the splash closed and was deleted
};

// Shows the splash and fires its timer at once instead of after 1500 ms.
Outcome runStartup(const QString& location = frmSplash::defaultLocation())
{
    frmSplash* splash = frmSplash::open(location);
    // The splash deletes itself during the start, so a plain pointer could not be asked
    // afterwards; the guard turns null instead.
    QPointer<frmSplash> guard(splash);
    // The spy has to be attached before the timer fires, because the signal may be sent during
    // that very call.
    QSignalSpy ended(splash, &frmSplash::programEnded);
    auto* timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    if (!timer || !timer->isActive()) {
        QTest::qFail("Timer1 is not running on the splash window", __FILE__, __LINE__);
        return {};
    }
    // Sender and receiver live in the same thread, so the connected slot runs inside this call.
    // Locating, restoring and opening, with their scripted dialogs, are over when it returns.
    QMetaObject::invokeMethod(timer, "timeout");
    // Objects released with deleteLater wait for the event loop, which is not running here, so
    // their deletion is carried out by hand. Without this the guard would still find the splash.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {ended.count() == 1, guard.isNull()};
}

// A handler for one showing of frmDBNotFound: L, R, Q click the buttons,
// E presses Esc, X closes the window with its close box.
test::ScriptedModal::Handler notFoundAction(QChar action)
{
    // The action is captured by value, since the handler runs long after this function has
    // returned.
    return [action](QWidget& window) {
        const auto click = [&window](const char* name) {
            QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        };
        switch (action.toLatin1()) {
        case 'L': click("cmdLocate"); break;
        case 'R': click("cmdRestore"); break;
        case 'Q': click("cmdQuit"); break;
        case 'E': QTest::keyClick(&window, Qt::Key_Escape); break;
        case 'X': window.close(); break;
        // Inside the handler QFAIL records the failure and leaves only the handler; the window
        // stays open.
        default: QFAIL("unknown action");
        }
    };
}

// Reads the settings, changes them and writes them back as a whole, so fields the caller does not
// touch keep their values.
void changeSettings(store::Database& db, const std::function<void(store::Settings&)>& change)
{
    store::Settings settings = store::readSettings(db);
    change(settings);
    store::writeSettings(db, settings);
}

// Opens the file anew instead of asking a running window, so the result is what was really stored.
store::Settings settingsOf(const QString& path)
{
    auto db = store::Database::open(path);
    return store::readSettings(*db);
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A calendar set up long ago, copied into the working folder as the default file.
void placeDefaultCalendar()
{
    test::TestDatabase calendar;
    // With the flag cleared the start does not ask for the user's name, so tests using this file
    // need no scripted input.
    changeSettings(calendar.db(), [](store::Settings& s) { s.NeverSetUp = false; });
    calendar.close();
    // QFile::copy refuses to overwrite, so this works once per test, in the empty working folder
    // that init has set. The QVERIFY returns only from this helper.
    QVERIFY(QFile::copy(calendar.path(), QStringLiteral("Quillday.mdb")));
}

// Stands in for one of the program's secondary windows and notes its closing.
class SecondaryWindow : public QWidget {
public:
    SecondaryWindow(const QString& name, QStringList& closed) : closed_(closed) { setObjectName(name); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Appending at the moment of closing makes the shared list a record of the order in which
        // the windows closed.
        closed_ << objectName();
        QWidget::closeEvent(event);
    }

private:
    QStringList& closed_;
};

}  // namespace

class tst_startup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void splashWindow();
    void notFoundWindow();
    void findsTheFileWithoutAsking_data();
    void findsTheFileWithoutAsking();
    void notFoundChoices_data();
    void notFoundChoices();
    void failedPick_data();
    void failedPick();
    void locateOpensTheFileInPlace();
    void restoreCopiesTheBackUp();
    void restoreWithoutTargetUsesTheBackUp_data();
    void restoreWithoutTargetUsesTheBackUp();
    void failedRestoreCopySaysFileError();
    void restoreOverACalendarOpenElsewhereIsRefused();
    void calendarOpenOnAnotherComputer_data();
    void calendarOpenOnAnotherComputer();
    void fullDiskOffersTheWaysOut();
    void startClearsLeftoverCopies();
    void refusedFile_data();
    void refusedFile();
    void firstStartAsksForTheNameOnce_data();
    void firstStartAsksForTheNameOnce();
    void firstDateFollowsTheAdjustedClock_data();
    void firstDateFollowsTheAdjustedClock();
    void mainWindowShowsTheDayView();
    void startNamesTheCalendarInUse_data();
    void startNamesTheCalendarInUse();
    void laterStartBringsTheOpenProgramForward_data();
    void laterStartBringsTheOpenProgramForward();
    void laterStartSaysTheCalendarIsOpen_data();
    void laterStartSaysTheCalendarIsOpen();
    void calendarInUseIsOfferedAgain();
    void refusedCalendarGoesStraightToTheChoices();
    void quitConfirmation_data();
    void quitConfirmation();

private:
    // Made anew for each test, so no queued answer or recorded message carries over into the next
    // one.
    std::unique_ptr<test::TestServices> services_;
    std::unique_ptr<QTemporaryDir> workFolder_;  // the working folder, empty at first
    QString originalFolder_;
};

// Runs before each test. The old folder is noted before the switch, and the switch is what makes
// the relative default path lead to an empty place instead of a real calendar.
void tst_startup::init()
{
    services_ = std::make_unique<test::TestServices>();
    workFolder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(workFolder_->isValid());
    originalFolder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workFolder_->path()));
}

// Runs after each test, also after a failed one. The order matters: windows go first, while the
// services and the calendar folder they use still exist, and the folder is left before it is
// removed, as some systems refuse to delete a current folder.
void tst_startup::cleanup()
{
    // A plain close would ask whether to quit, and no answer may be queued for that question any
    // more.
    if (mdiStart* main = mdiStart::instance())
        main->closeWithoutAsking();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
    // Closed windows that delete themselves later must be gone before the services are destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(originalFolder_);
    workFolder_.reset();
    services_.reset();
}

void tst_startup::splashWindow()
{
    // The three variables are given the opposite of their starting values, so the checks at the
    // end show that opening the splash resets them rather than finding them right by chance.
    vars().WeekShowsAppointments = false;
    vars().WeekGoToPending = true;
    vars().LastRemindedSlot = 7;

    QPointer<frmSplash> splash = frmSplash::open();
    QCOMPARE(splash->size(), pxSize(5505, 2685));
    QCOMPARE(splash->geometry().center(), splash->screen()->availableGeometry().center());
    QCOMPARE(splash->palette().color(QPalette::Window), QColor(192, 192, 255));
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    const auto text = [&](const char* name) { return splash->findChild<QLabel*>(QLatin1String(name))->text(); };
    QCOMPARE(text("lblCompanyProduct"), QStringLiteral("Harlowen"));
    QCOMPARE(text("lblProductName"), QStringLiteral("Quillday"));
    QCOMPARE(text("lblVersion"), QStringLiteral("Version 1.0.1"));
    QCOMPARE(text("lblstrDBLocation"), QStringLiteral("./Quillday.mdb"));
    // The label holds the path although it is not shown, so its text can be read but the user does
    // not see it.
    QVERIFY(!splash->lblstrDBLocation->isVisible());
    const struct {
        const char* label;
        const char* family;
        double points;
    } fonts[] = {{"lblCompanyProduct", "Arial", 18}, {"lblProductName", "Verdana", 26.25}, {"lblVersion", "Arial", 12}};
    for (const auto& expected : fonts) {
        const QFont font = splash->findChild<QLabel*>(QLatin1String(expected.label))->font();
        QCOMPARE(font.family(), QLatin1String(expected.family));
        QCOMPARE(font.pointSizeF(), expected.points);
        QVERIFY2(font.bold(), expected.label);
    }
    QVERIFY(splash->lblCompanyProduct->alignment() & Qt::AlignHCenter);
    for (const char* name : {"imgLogo_0", "Image1"})
        QVERIFY2(!splash->findChild<QLabel*>(QLatin1String(name))->pixmap().isNull(), name);
    auto* timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    // A single shot matters: a repeating timer could begin the start a second time while a dialog
    // of the first is still waiting.
    QVERIFY(timer->isActive() && timer->isSingleShot());
    QCOMPARE(timer->interval(), 1500);

    QCOMPARE(vars().WeekShowsAppointments, true);
    QCOMPARE(vars().WeekGoToPending, false);
    QCOMPARE(vars().LastRemindedSlot, Integer(-1));
}

void tst_startup::notFoundWindow()
{
    vars().DbNotFoundChoice = 0;
    // The handler must be queued before the window is asked for, because ask returns only after
    // the window has closed. All checks on the open window therefore stand inside it.
    services_->modal.handlers.push_back([](QWidget& window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("Database not found"));
        QCOMPARE(window.size(), pxSize(4680, 3855));
        QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const auto text = [&](const char* name) { return window.findChild<QLabel*>(QLatin1String(name))->text(); };
        QCOMPARE(text("Label1"), QStringLiteral("The database file \"Quillday.mdb\" was not found where expected.  "));
        QCOMPARE(text("Label2"), QStringLiteral("Please select from the following choices:"));
        const auto caption = [&](const char* name) {
            return window.findChild<QPushButton*>(QLatin1String(name))->text();
        };
        QCOMPARE(caption("cmdLocate"), QStringLiteral("&Locate a Quillday datatbase file but leave it where it is."));
        QCOMPARE(caption("cmdRestore"), QStringLiteral("&Restore a Back Up copy of a Quillday database file from a "
                                                       "back-up location to a permanent location."));
        QCOMPARE(caption("cmdQuit"), QStringLiteral("&Quit Program"));
        // Closing the window without a button is not a choice, so the variable must still hold the
        // 0 set above.
        window.close();
    });
    frmDBNotFound::ask(nullptr, false);
    QCOMPARE(services_->modal.shown, QStringList{QStringLiteral("frmDBNotFound")});
    QCOMPARE(vars().DbNotFoundChoice, Byte(0));
}

void tst_startup::findsTheFileWithoutAsking_data()
{
    QTest::addColumn<bool>("switched");
    QTest::newRow("default file in the working folder") << false;
    QTest::newRow("full path handed over by a switch of file") << true;
}

void tst_startup::findsTheFileWithoutAsking()
{
    QFETCH(bool, switched);
    test::TestDatabase calendar;
    changeSettings(calendar.db(), [](store::Settings& s) { s.NeverSetUp = false; });
    calendar.close();
    // The default location is relative to the working folder, while the path kept by the program
    // is expected to be absolute, so that it stays right if the folder changes.
    QString location = frmSplash::defaultLocation();
    QString expected = QDir::current().absoluteFilePath(QStringLiteral("Quillday.mdb"));
    if (switched) {
        location = expected = calendar.path();
    } else {
        QVERIFY(QFile::copy(calendar.path(), expected));
    }
    // Set on purpose, as if left over from an earlier calendar; the start has to clear it.
    vars().SearchJumpPending = true;

    const Outcome outcome = runStartup(location);

    // A file that is found at once leads to no not-found window, no file dialog and no message.
    QVERIFY(services_->modal.shown.isEmpty());
    QVERIFY(services_->fileDialogs.opened.empty() && services_->fileDialogs.saved.empty());
    QVERIFY(services_->dialogs.messages.empty());
    QCOMPARE(vars().DatabasePath, expected);
    QCOMPARE(vars().SearchJumpPending, false);
    QVERIFY(outcome.splashGone);
    QVERIFY(!outcome.ended);
    QVERIFY(mdiStart::instance() != nullptr);
}

void tst_startup::notFoundChoices_data()
{
    // Each letter answers one showing, so LLL means three showings. The final message depends on
    // the third showing being reached, not on the button pressed there: RLQ brings it although the
    // user quits, while LQ ends after two showings without it.
    QTest::addColumn<QString>("actions");          // one per showing of the not-found window
    QTest::addColumn<QStringList>("openTitles");   // open dialogs shown, all cancelled
    QTest::addColumn<bool>("cannotLocate");        // the final message

    QTest::newRow("quit at the first prompt") << "Q" << QStringList{} << false;
    QTest::newRow("Esc quits") << "E" << QStringList{} << false;
    QTest::newRow("quit at the second prompt") << "LQ" << QStringList{LocateTitle} << false;
    QTest::newRow("locate cancelled three times")
        << "LLL" << QStringList{LocateTitle, LocateTitle, LocateTitle} << true;
    QTest::newRow("quit at the third prompt") << "RLQ" << QStringList{RestoreTitle, LocateTitle} << true;
    // With no earlier choice the close box does nothing except use up a showing: no file dialog
    // opens, and the window comes again.
    QTest::newRow("close box with no earlier choice") << "XQ" << QStringList{} << false;
    // The close box at the second showing repeats the first choice, so two locate dialogs come
    // before the restore dialog.
    QTest::newRow("close box keeps the earlier choice")
        << "LXR" << QStringList{LocateTitle, LocateTitle, RestoreTitle} << true;
}

void tst_startup::notFoundChoices()
{
    QFETCH(QString, actions);
    QFETCH(QStringList, openTitles);
    QFETCH(bool, cannotLocate);
    // One handler per letter, used up in the order of the showings. No file choices are queued, so
    // each file dialog counts as cancelled.
    for (QChar action : actions)
        services_->modal.handlers.push_back(notFoundAction(action));

    const Outcome outcome = runStartup();

    // The number of showings must equal the number of letters, which catches both a missing prompt
    // and one too many.
    QCOMPARE(services_->modal.shown, QStringList(actions.size(), QStringLiteral("frmDBNotFound")));
    QStringList titles;
    for (const auto& request : services_->fileDialogs.opened)
        titles << request.title;
    QCOMPARE(titles, openTitles);
    // A restore whose source was not chosen must not go on to ask for a target.
    QVERIFY(services_->fileDialogs.saved.empty());
    if (cannotLocate) {
        QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
        const auto& shown = services_->dialogs.messages.front();
        QCOMPARE(shown.text, CannotLocate);
        QCOMPARE(shown.title, QStringLiteral("Cannot Locate Database File!"));
        QCOMPARE(shown.buttons, Buttons::OK);
    } else {
        QVERIFY(services_->dialogs.messages.empty());
    }
    QVERIFY(outcome.ended);
    QVERIFY(outcome.splashGone);
    QVERIFY(mdiStart::instance() == nullptr);
}

void tst_startup::failedPick_data()
{
    QTest::addColumn<QString>("picked");  // what the open dialog hands back; <folder> is another folder
    // An empty name is not the same as a cancelled dialog: the dialog was accepted but gave
    // nothing usable.
    QTest::newRow("empty name") << QString();
    QTest::newRow("bare preset name, though the working folder has such a file") << "Quillday.mdb";
    QTest::newRow("no such file") << "<folder>/Missing.mdb";
    QTest::newRow("a folder") << "<folder>";
}

// A failed pick uses up the attempt: the not-found window comes again.
void tst_startup::failedPick()
{
    QFETCH(QString, picked);
    // The valid file in the working folder is the trap: a bare name taken as a relative path would
    // open it, and the start would succeed where it should fail.
    placeDefaultCalendar();
    QTemporaryDir otherFolder;
    services_->modal.handlers = {notFoundAction(u'L'), notFoundAction(u'Q')};
    // The placeholder is replaced only here, because the temporary folder does not exist yet when
    // the rows are made.
    services_->fileDialogs.choices.push_back(picked.replace(QStringLiteral("<folder>"), otherFolder.path()));

    // The location points to a folder without such a file, so the start asks, although the working
    // folder does hold a calendar.
    const Outcome outcome = runStartup(otherFolder.filePath(QStringLiteral("Quillday.mdb")));

    QCOMPARE(services_->modal.shown.size(), qsizetype(2));
    QCOMPARE(services_->fileDialogs.opened.size(), std::size_t(1));
    // The failed pick is not reported in a message; the returning window is the only sign of it.
    QVERIFY(services_->dialogs.messages.empty());
    QVERIFY(outcome.ended);
    QVERIFY(mdiStart::instance() == nullptr);
}

void tst_startup::locateOpensTheFileInPlace()
{
    test::TestDatabase elsewhere;
    elsewhere.close();
    services_->modal.handlers.push_back(notFoundAction(u'L'));
    services_->fileDialogs.choices.push_back(elsewhere.path());

    const Outcome outcome = runStartup();

    QCOMPARE(services_->fileDialogs.opened.size(), std::size_t(1));
    const auto& request = services_->fileDialogs.opened.front();
    QCOMPARE(request.title, LocateTitle);
    QCOMPARE(request.flags, 4100);
    QCOMPARE(request.defaultExtension, QStringLiteral(".mdb"));
    QCOMPARE(request.fileName, QStringLiteral("Quillday.mdb"));
    QCOMPARE(request.filter, QStringLiteral("Database files (*.mdb)|*.mdb"));
    QCOMPARE(vars().DatabasePath, elsewhere.path());
    // Locating must leave the file where it is, so no copy may appear in the working folder.
    QVERIFY(!QFile::exists(QStringLiteral("Quillday.mdb")));
    QVERIFY(!outcome.ended);
    QVERIFY(mdiStart::instance() != nullptr);
}

void tst_startup::restoreCopiesTheBackUp()
{
    test::TestDatabase backUp;
    // The name is changed but the calendar still counts as never set up, so the restored copy
    // leads to the question for a name.
    changeSettings(backUp.db(), [](store::Settings& s) { s.UserName = QStringLiteral("Backed-up owner"); });
    backUp.close();
    // Taken after the file was closed and before the start, to compare with at the end: byte for
    // byte, the start may not write to the back-up.
    const QByteArray backUpBytes = bytesOf(backUp.path());
    const QString target = QDir::current().absoluteFilePath(QStringLiteral("Quillday.mdb"));
    services_->modal.handlers.push_back(notFoundAction(u'R'));
    // The choices are used in order, the first by the open dialog for the source and the second by
    // the save dialog for the target.
    services_->fileDialogs.choices = {backUp.path(), target};
    services_->dialogs.inputs.push_back(QStringLiteral("Restored owner"));

    const Outcome outcome = runStartup();

    QCOMPARE(services_->fileDialogs.opened.front().title, RestoreTitle);
    QCOMPARE(services_->fileDialogs.saved.size(), std::size_t(1));
    const auto& request = services_->fileDialogs.saved.front();
    QCOMPARE(request.title, QStringLiteral("Select location to restore to"));
    QCOMPARE(request.flags, 6);
    QCOMPARE(request.fileName, QStringLiteral("Quillday.mdb"));
    QCOMPARE(vars().DatabasePath, target);
    QVERIFY(!outcome.ended);
    QVERIFY(mdiStart::instance() != nullptr);
    // The first-use question went to the copy; the back-up is as it was.
    QCOMPARE(settingsOf(target).UserName, QStringLiteral("Restored owner"));
    QCOMPARE(bytesOf(backUp.path()), backUpBytes);
}

void tst_startup::restoreWithoutTargetUsesTheBackUp_data()
{
    QTest::addColumn<std::optional<QString>>("target");  // what the save dialog hands back
    // An optional without a value stands for a cancelled dialog, one holding an empty string for
    // an accepted dialog without a name. Both must end the same way.
    QTest::newRow("save dialog cancelled") << std::optional<QString>();
    QTest::newRow("empty name") << std::optional<QString>(QString());
}

void tst_startup::restoreWithoutTargetUsesTheBackUp()
{
    QFETCH(std::optional<QString>, target);
    test::TestDatabase backUp;
    backUp.close();
    services_->modal.handlers.push_back(notFoundAction(u'R'));
    services_->fileDialogs.choices = {backUp.path(), target};

    const Outcome outcome = runStartup();

    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    const auto& shown = services_->dialogs.messages.front();
    QCOMPARE(shown.text, QStringLiteral("Cannot restore, will use '") + backUp.path() + QStringLiteral("'."));
    QCOMPARE(shown.title, QStringLiteral("Invalid path"));
    QCOMPARE(shown.buttons, Buttons::OK);
    // The program goes on with the back-up itself as its calendar, so from here on changes are
    // written to that file, as the message announces.
    QCOMPARE(vars().DatabasePath, backUp.path());
    QVERIFY(!QFile::exists(QStringLiteral("Quillday.mdb")));
    QVERIFY(!outcome.ended);
    QVERIFY(mdiStart::instance() != nullptr);
}

void tst_startup::failedRestoreCopySaysFileError()
{
    test::TestDatabase backUp;
    backUp.close();
    services_->modal.handlers = {notFoundAction(u'R'), notFoundAction(u'Q')};
    // The target's folder does not exist, so the copying fails after both dialogs have been
    // answered properly.
    services_->fileDialogs.choices = {backUp.path(),
                                      QDir::current().absoluteFilePath(QStringLiteral("no such folder/Quillday.mdb"))};

    const Outcome outcome = runStartup();

    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    const auto& shown = services_->dialogs.messages.front();
    QCOMPARE(shown.text, QStringLiteral("File Error"));
    QCOMPARE(shown.title, QStringLiteral("Operation Failed"));
    QCOMPARE(shown.icon, Icon::Exclamation);
    // The failed copy uses up one attempt, and the window comes back, where the second handler
    // quits.
    QCOMPARE(services_->modal.shown.size(), qsizetype(2));
    QVERIFY(outcome.ended);
}

// A calendar another running Quillday has open is not restored over: that
// program's later edits would be lost.
void tst_startup::restoreOverACalendarOpenElsewhereIsRefused()
{
    test::TestDatabase backUp;
    backUp.close();
    test::TestDatabase other;
    // The claim marks the calendar as open and has to be held during the whole start, so the
    // database object stays alive to the end of the test.
    QVERIFY(other.db().claim());
    const QByteArray otherBytes = bytesOf(other.path());
    services_->modal.handlers = {notFoundAction(u'R'), notFoundAction(u'Q')};
    services_->fileDialogs.choices = {backUp.path(), other.path()};

    const Outcome outcome = runStartup();

    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    const auto& shown = services_->dialogs.messages.front();
    // The plain words of a failed copy are followed by a blank line and the reason, so the user
    // learns that another program is the cause and not the disk.
    QVERIFY2(shown.text.startsWith(QStringLiteral("File Error\n\n"))
                 && shown.text.contains(QStringLiteral("is open in another running Quillday")),
             qPrintable(shown.text));
    QCOMPARE(shown.title, QStringLiteral("Operation Failed"));
    // Refusing is not enough if the target was already cut short, so its content is compared as
    // well.
    QCOMPARE(bytesOf(other.path()), otherBytes);
    QVERIFY(outcome.ended);
}

// A calendar marked open on another computer: the user is told which one
// and may take the calendar over.
void tst_startup::calendarOpenOnAnotherComputer_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("taken over") << Answer::Yes;
    QTest::newRow("left to it") << Answer::No;
}

void tst_startup::calendarOpenOnAnotherComputer()
{
    QFETCH(Answer, answer);
    placeDefaultCalendar();
    // The lock file lies beside the calendar and carries its name with .lock added. Its third line
    // names the computer, which the message must repeat in quotes.
    QFile lock(QStringLiteral("Quillday.mdb.lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nquillday\nfar-away-host\n");
    lock.close();
    services_->dialogs.answers.push_back(answer);

    const Outcome outcome = runStartup();

    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(services_->dialogs.messages.front().title, QStringLiteral("Calendar open on another computer"));
    QVERIFY(services_->dialogs.messages.front().text.contains(QStringLiteral("\"far-away-host\"")));
    // One answer decides both results: No ends the program without a main window, and Yes opens
    // the calendar in spite of the lock.
    QCOMPARE(outcome.ended, answer == Answer::No);
    QCOMPARE(mdiStart::instance() != nullptr, answer == Answer::Yes);
}

// A start clears what killed copies left beside its calendar.
void tst_startup::startClearsLeftoverCopies()
{
    placeDefaultCalendar();
    // The second name belongs to a different file than the calendar, and the third is a journal
    // left with it, so clearing goes by the pattern of the name and not by the calendar's own
    // name.
    for (const char* name : {".Quillday.mdb.a1B2c3", ".Backup.mdb.Z9y8X7", ".Backup.mdb.Z9y8X7-journal"}) {
        QFile leftover(QString::fromLatin1(name));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("half a copy");
    }
    runStartup();
    QVERIFY(mdiStart::instance() != nullptr);
    // Names with a leading dot are hidden files on Unix, so without the Hidden flag the list would
    // be empty and prove nothing. The calendar itself does not match the pattern, as it has no
    // leading dot.
    QCOMPARE(QDir::current().entryList({QStringLiteral(".*.mdb.*")}, QDir::Files | QDir::Hidden), QStringList());
}

// A lock file the disk has no room for: the calendar is refused with the
// reason and the ways out, not taken for one open elsewhere.
void tst_startup::fullDiskOffersTheWaysOut()
{
    placeDefaultCalendar();
    QString refusedText;
    // The text is copied before the quit button is pressed, because the window is gone after the
    // handler.
    services_->modal.handlers.push_back([&](QWidget& window) {
        refusedText = window.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        notFoundAction(u'Q')(window);
    });
    // The full disk lasts only as long as the lambda, so it ends before the checks and before the
    // folder is cleaned up.
    const Outcome outcome = [] {
        const test::FullDisk full;
        return runStartup();
    }();

    QVERIFY(!services_->dialogs.messages.empty());
    const auto& told = services_->dialogs.messages.front();
    QCOMPARE(told.title, QStringLiteral("Cannot open database"));
    QVERIFY2(told.text.contains(QStringLiteral("is full")), qPrintable(told.text));
    QCOMPARE(services_->modal.shown, QStringList{"frmDBNotFound"});
    // The wording differs from that for a missing file, since the calendar is there and only could
    // not be opened.
    QVERIFY(refusedText.contains(QStringLiteral("could not be used")));
    QVERIFY(outcome.ended);
}

void tst_startup::refusedFile_data()
{
    QTest::addColumn<QByteArray>("content");  // empty: a foreign SQLite database
    QTest::addColumn<bool>("pickedByLocate");

    // The first 19 bytes are four binary ones followed by the 15 letters of the name. The length
    // is passed because the literal contains zero bytes, at which a plain C string would end; the
    // rest of the 2048 bytes stays zero.
    QByteArray jet(2048, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    const QByteArray text("Dear diary,\nnothing happened today.\n");
    QTest::newRow("text file as Quillday.mdb") << text << false;
    QTest::newRow("Access file of the Windows program as Quillday.mdb") << jet << false;
    QTest::newRow("another program's SQLite file as Quillday.mdb") << QByteArray() << false;
    QTest::newRow("text file picked by Locate") << text << true;
    QTest::newRow("another program's SQLite file picked by Locate") << QByteArray() << true;
}

void tst_startup::refusedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, pickedByLocate);
    QTemporaryDir otherFolder;
    const QString path = pickedByLocate ? otherFolder.filePath(QStringLiteral("picked.mdb"))
                                        : QDir::current().absoluteFilePath(QStringLiteral("Quillday.mdb"));
    if (content.isEmpty()) {
        // A valid SQLite file whose only table is of no use to a calendar, so the refusal must
        // come from looking at the content and not from SQLite. The block closes the connection
        // before the bytes are read.
        SQLite::Database foreign(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        foreign.exec("CREATE TABLE Recipes (Name TEXT); INSERT INTO Recipes VALUES ('Soup')");
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QByteArray before = bytesOf(path);
    QString firstLine;
    const auto readFirstLine = [&firstLine](QWidget& window) {
        firstLine = window.findChild<QLabel*>(QStringLiteral("Label1"))->text();
    };
    if (pickedByLocate) {
        // The empty working folder brings the first showing, where the file is picked; its refusal
        // brings the second, where the user quits.
        services_->modal.handlers = {notFoundAction(u'L'), notFoundAction(u'Q')};
        services_->fileDialogs.choices.push_back(path);
    } else {
        // The file is found and refused before any window was shown, so there is a single showing,
        // and its first line is read before quitting.
        services_->modal.handlers = {[&](QWidget& window) {
            readFirstLine(window);
            notFoundAction(u'Q')(window);
        }};
    }

    const Outcome outcome = runStartup();

    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    const auto& shown = services_->dialogs.messages.front();
    QVERIFY2(shown.text.contains(path), qPrintable(shown.text));
    QCOMPARE(shown.title, QStringLiteral("Cannot open database"));
    QCOMPARE(shown.icon, Icon::Exclamation);
    QCOMPARE(services_->modal.shown.size(), qsizetype(pickedByLocate ? 2 : 1));
    QVERIFY(outcome.ended);
    QVERIFY(mdiStart::instance() == nullptr);
    // A refused file may belong to another program, so it must not have been altered, not even by
    // an attempt to open it.
    QCOMPARE(bytesOf(path), before);
    // The file is right there: the window does not claim it is missing.
    if (!pickedByLocate)
        QCOMPARE(firstLine, QStringLiteral("The database file \"Quillday.mdb\" could not be used.  "));
}

void tst_startup::firstStartAsksForTheNameOnce_data()
{
    // No value means that the prompt was cancelled; an empty string means it was accepted without
    // a name. In both cases the stored name must survive.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("storedName");
    QTest::newRow("empty answer keeps the name") << std::optional<QString>(QString()) << "Template name";
    QTest::newRow("cancel keeps the name") << std::optional<QString>() << "Template name";
    QTest::newRow("a name is stored") << std::optional<QString>(QStringLiteral("Ann Other")) << "Ann Other";
}

void tst_startup::firstStartAsksForTheNameOnce()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, storedName);
    {
        test::TestDatabase calendar;
        // The test depends on a fresh calendar counting as never set up; if that changed, the
        // question would not come and the failure would be hard to read.
        QVERIFY(store::readSettings(calendar.db()).NeverSetUp);
        changeSettings(calendar.db(), [](store::Settings& s) { s.UserName = QStringLiteral("Template name"); });
        calendar.close();
        QVERIFY(QFile::copy(calendar.path(), QStringLiteral("Quillday.mdb")));
    }
    services_->dialogs.inputs.push_back(answer);

    runStartup();

    QCOMPARE(services_->dialogs.prompts, QStringList{NameTitle});
    const store::Settings stored = settingsOf(QStringLiteral("Quillday.mdb"));
    QCOMPARE(stored.UserName, storedName);
    // The flag is cleared whatever the answer was, which is why a cancelled prompt does not come
    // back at the next start.
    QVERIFY(!stored.NeverSetUp);
    QVERIFY(mdiStart::instance() != nullptr);

    // The first main window has to be closed and deleted before the second start, or that start
    // would meet a calendar still open in this process.
    mdiStart::instance()->closeWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runStartup();
    // The list holds the prompts of both starts, so a size of one means that the second start
    // asked nothing.
    QCOMPARE(services_->dialogs.prompts.size(), qsizetype(1));
}

void tst_startup::firstDateFollowsTheAdjustedClock_data()
{
    QTest::addColumn<int>("timeAdjust");
    QTest::addColumn<Date>("now");
    QTest::addColumn<Date>("firstDate");
    // The adjustment is in hours and is added before the time of day is dropped: 22:30 + 3 is 1:30
    // on the 16th, whereas 20:59 + 3 is 23:59 and stays on the 15th.
    QTest::newRow("+3 at 22:30 is tomorrow") << 3 << Date::fromYmdHms(2001, 3, 15, 22, 30, 0) << Date::fromYmd(2001, 3, 16);
    QTest::newRow("+3 at 20:59 is today") << 3 << Date::fromYmdHms(2001, 3, 15, 20, 59, 0) << Date::fromYmd(2001, 3, 15);
    // 9:00 - 12 is 21:00 of the day before, which also crosses back into February, a month of 28
    // days in 2001.
    QTest::newRow("-12 at 9:00 is yesterday") << -12 << Date::fromYmdHms(2001, 3, 1, 9, 0, 0) << Date::fromYmd(2001, 2, 28);
}

void tst_startup::firstDateFollowsTheAdjustedClock()
{
    QFETCH(int, timeAdjust);
    QFETCH(Date, now);
    QFETCH(Date, firstDate);
    {
        test::TestDatabase calendar;
        changeSettings(calendar.db(), [&](store::Settings& s) {
            s.TimeAdjust = timeAdjust;
            s.NeverSetUp = false;
        });
        calendar.close();
        QVERIFY(QFile::copy(calendar.path(), QStringLiteral("Quillday.mdb")));
    }
    // The scripted clock replaces the real time, so the results do not depend on when the test
    // runs.
    services_->clock.time = now;

    runStartup();

    QCOMPARE(vars().DisplayDate, firstDate);
    // Returning to today agrees with the first date.
    vars().DisplayDate = Date::fromYmd(2000, 1, 1);
    mdiStart::instance()->dayView()->returnToToday();
    QCOMPARE(vars().DisplayDate, firstDate);
}

void tst_startup::mainWindowShowsTheDayView()
{
    placeDefaultCalendar();
    // The special day is written before the start, since the program reads these days when it
    // opens the calendar.
    store::Connection::of(*store::Database::open(QStringLiteral("Quillday.mdb")))
        .exec("INSERT INTO SpecialDays (Month, Day, Text) VALUES (7, 4, 'Founders Day')");
    vars().SpecialDayLast = 5;  // left over from a calendar opened before

    runStartup();

    mdiStart* main = mdiStart::instance();
    QVERIFY(main && main->isVisible());
    QCOMPARE(main->windowTitle(), QStringLiteral("Harlowen Calendar"));
    QCOMPARE(main->size(), pxSize(11625, 7830));
    QCOMPARE(main->centralWidget()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Dark));
    QWidget* dayView = main->findChild<QWidget*>(QStringLiteral("frmDisplayDay"));
    QVERIFY(dayView && dayView->isVisible());
    QCOMPARE(dayView->geometry(), QRect(QPoint(0, 0), pxSize(11565, 7770)));
    // This is the index of the last special day and not their number: with one day stored it is 0,
    // and the 5 left from before must be gone.
    QCOMPARE(vars().SpecialDayLast, Integer(0));
    QCOMPARE(vars().SpecialDayNames[0], QStringLiteral("Founders Day"));
}

void tst_startup::startNamesTheCalendarInUse_data()
{
    QTest::addColumn<QString>("location");  // relative to the working folder
    QTest::newRow("the calendar of the working folder") << "Quillday.mdb";
    QTest::newRow("another one, as the File window switches to it") << "elsewhere/Work.mdb";
}

// In the working folder (the data folder), for quillday-reminders to follow.
void tst_startup::startNamesTheCalendarInUse()
{
    QFETCH(QString, location);
    placeDefaultCalendar();
    QVERIFY(QDir().mkpath(QStringLiteral("elsewhere")));
    // Both calendars exist, so the test shows that the one opened is named and not merely the one
    // lying in the working folder.
    QVERIFY(QFile::copy(QStringLiteral("Quillday.mdb"), QStringLiteral("elsewhere/Work.mdb")));

    runStartup(QFileInfo(location).absoluteFilePath());

    QVERIFY(mdiStart::instance());
    // The note is looked up in the working folder for both rows, even when the calendar itself
    // lies in another folder.
    QCOMPARE(reminders::calendarInUse(QDir::currentPath(), QString()), QFileInfo(location).absoluteFilePath());
}

void tst_startup::laterStartBringsTheOpenProgramForward_data()
{
    QTest::addColumn<bool>("dialogOpen");
    QTest::newRow("main window") << false;
    QTest::newRow("dialog waiting over it") << true;
}

// The program that has the calendar and the later start share this process:
// the one answers from the event loop while the other waits for it.
void tst_startup::laterStartBringsTheOpenProgramForward()
{
    QFETCH(bool, dialogOpen);
    placeDefaultCalendar();
    runStartup();
    QPointer<mdiStart> first = mdiStart::instance();
    QVERIFY(first);
    // Minimized first, so that coming forward has to restore the window as well as raise it.
    first->setWindowState(Qt::WindowMinimized);
    QDialog dialog(first);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialogOpen)
        dialog.show();
    // A third window takes the activation away; otherwise the main window might already be active
    // and the last check would prove nothing.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

    // runStartup is not used here, because it reads the result at once. The answer of the open
    // program needs the event loop, which the waiting checks below keep running.
    frmSplash* later = frmSplash::open();
    QSignalSpy ended(later, &frmSplash::programEnded);
    QMetaObject::invokeMethod(later->Timer1, "timeout");

    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(services_->dialogs.messages.empty());
    // The later start must not have opened a main window of its own.
    QCOMPARE(mdiStart::instance(), first.data());
    QVERIFY(!(first->windowState() & Qt::WindowMinimized));
    // A window-modal dialog blocks its parent, so activating the main window would be no use; the
    // dialog has to receive the focus.
    QWidget* const expected = dialogOpen ? static_cast<QWidget*>(&dialog) : first.data();
    QTRY_COMPARE(QApplication::activeWindow(), expected);
}

void tst_startup::laterStartSaysTheCalendarIsOpen_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("the program that has it does not listen") << false;
    QTest::newRow("the program that has it does not answer") << true;
}

void tst_startup::laterStartSaysTheCalendarIsOpen()
{
    QFETCH(bool, listening);
    placeDefaultCalendar();
    auto otherProgram = store::Database::open(QStringLiteral("Quillday.mdb"));
    // The claim is taken directly on the database, without a main window, so nothing listens for a
    // later start unless the test sets up a server itself.
    QVERIFY(otherProgram->claim());
    QLocalServer hanging;  // takes the later start's call and never answers
    // Connecting to this server succeeds but no reply follows, so the later start can only give up
    // after its own time limit. The name must be made from the same path the later start uses.
    if (listening)
        QVERIFY(hanging.listen(HandOverListener::socketName(otherProgram->path())));

    frmSplash* later = frmSplash::open();
    QSignalSpy ended(later, &frmSplash::programEnded);
    QMetaObject::invokeMethod(later->Timer1, "timeout");

    // The limit is three times the request's own patience, so it follows if that value is changed
    // and leaves room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 3 * HandOverRequest::Patience.count());
    QVERIFY(mdiStart::instance() == nullptr);
    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(services_->dialogs.messages[0].title, QStringLiteral("Calendar already open"));
    QVERIFY(services_->dialogs.messages[0].text.contains(otherProgram->path()));
}

// Another program holds the file longer than the open waits; the user tries
// again and gets in once it lets go.
void tst_startup::calendarInUseIsOfferedAgain()
{
    placeDefaultCalendar();
    SQLite::Database otherProgram("Quillday.mdb", SQLite::OPEN_READWRITE);
    // An exclusive transaction keeps other connections from reading the file too, so the start
    // cannot even look into the calendar.
    otherProgram.exec("BEGIN EXCLUSIVE");
    // The lock is released from a second thread, because the start occupies this one until it is
    // finished. Until the join, only that thread touches the connection.
    std::thread letGo([&otherProgram] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5500));
        otherProgram.exec("COMMIT");
    });
    services_->dialogs.answers = {platform::Answer::Yes};

    const Outcome outcome = runStartup();
    // Joined before the first check: a failing check returns from the test, and destroying a
    // thread that is still joinable ends the whole program.
    letGo.join();

    // One message means one failed attempt: the Yes given to it led to a second attempt, which
    // succeeded.
    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    QCOMPARE(services_->dialogs.messages[0].title, QStringLiteral("Calendar in use"));
    QCOMPARE(services_->dialogs.messages[0].buttons, platform::Buttons::YesNo);
    QVERIFY(services_->dialogs.messages[0].text.contains(QStringLiteral("is in use by another program")));
    QVERIFY(!outcome.ended);
    QVERIFY(mdiStart::instance() != nullptr);
}

// After the running program found its calendar unreadable, the start-up
// begins with the choices instead of opening the same file again.
void tst_startup::refusedCalendarGoesStraightToTheChoices()
{
    // The file is a sound calendar that would open without trouble, so the choices can only come
    // from the second argument given to open below.
    placeDefaultCalendar();
    const QString calendar = QDir::current().absoluteFilePath(QStringLiteral("Quillday.mdb"));
    QString firstLine;
    services_->modal.handlers = {[&](QWidget& window) {
        firstLine = window.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        // The handler first reads the line and then locates, which leads on to the file dialog and
        // the other calendar.
        notFoundAction(u'L')(window);
    }};
    test::TestDatabase other;
    changeSettings(other.db(), [](store::Settings& s) { s.NeverSetUp = false; });
    services_->fileDialogs.choices.push_back(other.path());

    // The splash is opened and fired by hand, since runStartup has no way to pass the flag for a
    // refused calendar.
    frmSplash* splash = frmSplash::open(calendar, true);
    QMetaObject::invokeMethod(splash->Timer1, "timeout");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same words as for a file refused during the start, so the user is not told that an
    // existing file is missing.
    QCOMPARE(firstLine, QStringLiteral("The database file \"Quillday.mdb\" could not be used.  "));
    QCOMPARE(vars().DatabasePath, other.path());
    QVERIFY(mdiStart::instance() != nullptr);
}

void tst_startup::quitConfirmation_data()
{
    QTest::addColumn<platform::Answer>("answer");
    QTest::addColumn<QStringList>("closed");  // secondary windows, in the order they closed
    QTest::newRow("Yes closes the secondary windows first")
        << platform::Answer::Yes
        << QStringList{"frmSpecialDays", "frmHelp", "frmMonth", "frmMontha", "frmSearch", "frmSearchResults",
                       "frmYear", "frmFile", "frmPrintRange", "frmWeekAtaGlance"};
    QTest::newRow("No keeps everything open") << platform::Answer::No << QStringList{};
}

void tst_startup::quitConfirmation()
{
    QFETCH(platform::Answer, answer);
    QFETCH(QStringList, closed);
    test::TestDatabase calendar;
    calendar.close();
    // No start-up runs in this test, so the path it would have set is given here and the main
    // window is opened directly.
    vars().DatabasePath = calendar.path();
    QPointer<mdiStart> main = mdiStart::open(store::Database::open(calendar.path()));
    QVERIFY(main);
    QStringList closing;
    std::vector<std::unique_ptr<SecondaryWindow>> secondary;
    for (const char* name : {"frmWeekAtaGlance", "frmYear", "frmHelp", "frmSearchResults", "frmSpecialDays",
                             "frmFile", "frmMonth", "frmPrintRange", "frmMontha", "frmSearch"}) {
        secondary.push_back(std::make_unique<SecondaryWindow>(QLatin1String(name), closing));
        secondary.back()->show();
    }
    services_->dialogs.answers = {answer};

    // The call returns once the question has been answered and the answer acted on, so the results
    // can be checked straight away.
    main->close();  // the close box

    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    const auto& shown = services_->dialogs.messages.front();
    QCOMPARE(shown.text, QStringLiteral("Do you want to quit Quillday?"));
    QCOMPARE(shown.title, QStringLiteral("Confirm Quit"));
    QCOMPARE(shown.buttons, Buttons::YesNo);
    // For No the expected list is empty: no secondary window may close before the user has agreed.
    QCOMPARE(closing, closed);
    QCOMPARE(main->isVisible(), answer == platform::Answer::No);
}

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
