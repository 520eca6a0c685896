// The file window: back-ups, new blank calendars, the change of calendar,
// the user name and the settings, with the targets that must never be
// written over.
#include "dayview/frmDisplayDay.h"
#include "maintenance/frmFile.h"
#include "platform/Services.h"
#include "shared/ProgramVariables.h"
#include "startup/frmSplash.h"
#include "startup/mdiStart.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "store/SyncRecords.h"
#include "store/WriteTransaction.h"
#include "support/DayFixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>

#include <functional>

using namespace qd;
using maintenance::frmFile;
using platform::Answer;

namespace {

const Date Shown = Date::fromYmd(2026, 3, 2);
const Date Now = Date::fromYmd(2026, 3, 2).addHours(9);

// A calendar with three meetings and, beside it, a blank template. The counts tell the files apart
// throughout: 3 means the fixture's calendar or a copy of it, 0 means a blank one.
struct Fixture : test::DayFixture {
    explicit Fixture(const QString& userName = QStringLiteral("Pat")) : DayFixture(Shown, Now, userName)
    {
        store::Recordset<store::Appointment> appointments(file.db(), store::queries::appointmentsOnDay(Shown));
        // Slot 10 is left free for the write that newBlankCalendar makes at its end.
        for (int slot : {20, 24, 27})
            store::addAppointment(appointments, Shown, slot, {QStringLiteral("Meeting"), 0, false, {}});
        QFile::copy(test::blankTemplatePath(), blankTemplate());
    }
    QString blankTemplate() const { return file.folder() + QStringLiteral("/QuilldayBlank.mdb"); }
    QString inFolder(const QString& name) const { return file.folder() + QLatin1Char('/') + name; }

    // The file window on the fixture's settings (a day view made by the
    // fixture shows them), worked by `use` once it shows.
    void useFileWindow(const std::function<void(frmFile&)>& use,
                       const std::function<void(frmFile&)>& connectTo = {})
    {
        services.modal.handlers.push_back([use](QWidget& window) {
            // The cast relies on the file window being the next one shown, so a test must not
            // leave an older handler waiting in the queue when it calls useFileWindow.
            auto& fileWindow = static_cast<frmFile&>(window);
            // The settings may reach the controls only after the window has shown. A caption on
            // the reminder button is the sign that they are filled in; acting earlier would test
            // an empty window.
            QTRY_VERIFY(!fileWindow.cmdToggleReminder->text().isEmpty());
            use(fileWindow);
            // Several buttons close the window themselves. A test that wants to know about that
            // has to record isVisible() inside `use`, before this line closes the window anyway.
            if (fileWindow.isVisible())
                fileWindow.close();
        });
        auto* window = new frmFile(settings, [this]() -> store::Database& { return file.db(); }, nullptr);
        // Connected before the window shows, so that no signal sent while it is up is missed.
        if (connectTo)
            connectTo(*window);
        platform::showModal(*window);
    }

    // The newest message as "text | title", so one string checks both. There must have been at
    // least one message.
    QString lastMessage() const
    {
        const auto& shown = services.dialogs.messages.back();
        return shown.text + QStringLiteral(" | ") + shown.title;
    }
};

// Reads through a connection of its own, so it counts what has been committed to the file. A
// missing file throws and is not taken for an empty calendar.
int appointmentsIn(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM Appointments").getInt();
}

// SQLite answers with the single row "ok" when it finds nothing wrong; otherwise this is the first
// problem it reports.
QString integrityOf(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return QString::fromStdString(db.execAndGet("PRAGMA integrity_check").getString());
}

// Returns void because QVERIFY leaves the function with a plain return when it fails. That ends
// this helper, not the test that called it.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

}  // namespace

// Each test starts from a Fixture of its own. Most of them queue the answers, file choices and
// window handlers first and then press one button, because the windows are modal and the click
// does not come back until they have been dealt with.
class FileOperationsTest : public QObject {
    Q_OBJECT
private slots:
    void backUp_data();
    void backUp();
    void newBlankCalendar_data();
    void newBlankCalendar();
    void changeDatabase_data();
    void changeDatabase();
    void switchClosesEveryWindowAndStartsOnTheChosenFile();
    void userNameRebuildsTheTitle();
    void theLastSyncIsShownWhereTheCalendarSyncs();
    void syncOpensTheSetUpWithAKeyOfItsOwn();
    void settingsAreWrittenOnce_data();
    void settingsAreWrittenOnce();
};

void FileOperationsTest::backUp_data()
{
    QTest::addColumn<QString>("choice");        // a name in the calendar's folder; empty: cancel
    QTest::addColumn<bool>("existing");         // an older calendar is there already
    // Compared with the start of the last message, so "File Error" is enough for a refusal whose
    // remaining text varies.
    QTest::addColumn<QString>("message");
    QTest::newRow("new file") << "Back-up.mdb" << false << "Backup completed | Success";
    QTest::newRow("over an older back-up") << "Back-up.mdb" << true << "Backup completed | Success";
    QTest::newRow("cancelled") << "" << false << "Backup not completed | Cancelled";
    // Fixture has already put this file beside the calendar. Choosing it must be refused, as a
    // back-up there would fill the template with entries.
    QTest::newRow("the blank template") << "QuilldayBlank.mdb" << true << "File Error";
}

void FileOperationsTest::backUp()
{
    QFETCH(QString, choice);
    QFETCH(bool, existing);
    QFETCH(QString, message);
    Fixture f;
    auto view = f.dayView();
    const QString target = choice.isEmpty() ? QString() : f.inFolder(choice);
    if (existing && !QFile::exists(target))
        QFile::copy(test::blankTemplatePath(), target);
    // The older file is a copy of the blank template, so this is 0. A completed back-up raises it
    // to 3, and a refused one must leave it at 0.
    const int before = existing ? appointmentsIn(target) : 0;
    // For the cancelled row no choice is queued, and the file dialog then returns as if the user
    // had cancelled.
    if (!target.isEmpty())
        f.services.fileDialogs.choices.push_back(target);
    bool closed = false;
    f.useFileWindow([&](frmFile& window) {
        QTest::mouseClick(window.cmdBackUp, Qt::LeftButton);
        // The window has to close by itself in every row, including the cancelled and the refused
        // one; useFileWindow would close it a moment later and hide the difference.
        closed = !window.isVisible();
    });
    QVERIFY(closed);
    QVERIFY(f.lastMessage().startsWith(message));
    QCOMPARE(f.services.fileDialogs.saved.back().title, QStringLiteral("Select where to write backup file"));
    if (message.startsWith(QStringLiteral("Backup completed"))) {
        QCOMPARE(appointmentsIn(target), 3);
        // The count alone could be right in a damaged copy, so the structure of the file is
        // checked as well.
        QCOMPARE(integrityOf(target), QStringLiteral("ok"));
        store::Database::verify(target);
    } else if (existing) {
        QCOMPARE(appointmentsIn(target), before);
    }
    // Whatever became of the back-up, the source still has its three meetings.
    QCOMPARE(appointmentsIn(f.file.path()), 3);
}

void FileOperationsTest::newBlankCalendar_data()
{
    QTest::addColumn<QString>("target");  // in the calendar's folder
    QTest::addColumn<bool>("templateHoldsEntries");
    QTest::addColumn<bool>("created");
    QTest::newRow("a new file") << "Fresh.mdb" << false << true;
    QTest::newRow("the open calendar") << "Quillday.mdb" << false << false;
    // The name differs from the calendar's but leads to the same file, so comparing paths as text
    // would let it through.
    QTest::newRow("a link to the open calendar") << "Link.mdb" << false << false;
    // The file is neither the open calendar nor a link to it; what protects it is the claim made
    // on it in the test.
    QTest::newRow("open in another running Quillday") << "Other.mdb" << false << false;
    QTest::newRow("a template that holds entries") << "Fresh.mdb" << true << false;
}

void FileOperationsTest::newBlankCalendar()
{
    QFETCH(QString, target);
    QFETCH(bool, templateHoldsEntries);
    QFETCH(bool, created);
    Fixture f;
    auto view = f.dayView();
    if (templateHoldsEntries) {
        // The connection closes with this block, so the window finds the changed template complete
        // and unlocked.
        SQLite::Database blank(f.blankTemplate().toStdString(), SQLite::OPEN_READWRITE);
        blank.exec("INSERT INTO ToDo (Date, Time, FormLocation, Text) VALUES (37000, 37000, 0, 'Not blank')");
    }
    QFile::link(f.file.path(), f.inFolder(QStringLiteral("Link.mdb")));
    // The link, this copy and the claim are set up for every row, though each row aims at one
    // target. As the copy also holds three meetings, one count serves all the refused targets.
    QFile::copy(f.file.path(), f.inFolder(QStringLiteral("Other.mdb")));
    auto other = store::Database::open(f.inFolder(QStringLiteral("Other.mdb")));
    // The claim marks the file as in use, as another running copy of the program would. `other`
    // stays alive to the end of the test so that the claim lasts through the click.
    QVERIFY(other->claim());
    f.services.fileDialogs.choices.push_back(f.inFolder(target));
    bool stayedOpen = false;
    f.useFileWindow([&](frmFile& window) {
        QTest::mouseClick(window.cmdNewDB, Qt::LeftButton);
        // Unlike a back-up, making a blank calendar leaves the file window open, whether it
        // succeeds or is refused.
        stayedOpen = window.isVisible();
    });
    QVERIFY(stayedOpen);
    QVERIFY(f.services.fileDialogs.opened.empty());  // the template beside the calendar is used
    if (created) {
        QCOMPARE(f.lastMessage(), QStringLiteral("New blank Quillday database created | Success!"));
        // No entries came along: the new file is made from the template and not from the open
        // calendar, which would give 3.
        QCOMPARE(appointmentsIn(f.inFolder(target)), 0);
        store::Database::verify(f.inFolder(target));
    } else if (templateHoldsEntries) {
        QVERIFY2(f.lastMessage().contains(QStringLiteral("holds entries")), qPrintable(f.lastMessage()));
        // The template is rejected before a target appears, so no half-made Fresh.mdb stays
        // behind.
        QVERIFY(!QFile::exists(f.inFolder(target)));
    } else {
        QVERIFY(f.lastMessage().startsWith(QStringLiteral("File Error")));
        QVERIFY(f.lastMessage().endsWith(QStringLiteral("| Operation Failed")));
        // Still three meetings in the open calendar, through the link, or in the claimed copy. A
        // blank written over any of them would give 0.
        QCOMPARE(appointmentsIn(f.inFolder(target)), 3);
    }
    QCOMPARE(appointmentsIn(f.file.path()), 3);
    // The open calendar still takes writes.
    store::Recordset<store::Appointment> appointments(f.file.db(), store::queries::appointmentsOnDay(Shown));
    // Goes through the connection that was open all along: a file exchanged underneath it, or a
    // lock left behind, would show here. The count then goes from 3 to 4.
    store::addAppointment(appointments, Shown, 10, {QStringLiteral("Later"), 0, false, {}});
    QCOMPARE(appointmentsIn(f.file.path()), 4);
}

void FileOperationsTest::changeDatabase_data()
{
    QTest::addColumn<QString>("choice");   // in the calendar's folder
    QTest::addColumn<Answer>("answer");    // to "Verify change database"
    QTest::addColumn<QString>("message");  // empty: none after the question
    QTest::addColumn<bool>("switched");
    QTest::newRow("another calendar") << "Other.mdb" << Answer::Yes << "" << true;
    QTest::newRow("a text file") << "Notes.mdb" << Answer::Yes << "File Error" << false;
    // Missing.mdb is never created by the test. It must be reported as not found and not be made
    // anew.
    QTest::newRow("no such file") << "Missing.mdb" << Answer::Yes << "File not found | Unable" << false;
    // The answer stops the change before the choice matters, so the question stays the only
    // message and nothing is sent.
    QTest::newRow("cancelled question") << "Other.mdb" << Answer::Cancel << "" << false;
}

void FileOperationsTest::changeDatabase()
{
    QFETCH(QString, choice);
    QFETCH(Answer, answer);
    QFETCH(QString, message);
    QFETCH(bool, switched);
    Fixture f;
    auto view = f.dayView();
    QFile::copy(test::blankTemplatePath(), f.inFolder(QStringLiteral("Other.mdb")));
    writeText(f.inFolder(QStringLiteral("Notes.mdb")), "my notes");
    f.services.dialogs.answers = {answer};
    f.services.fileDialogs.choices.push_back(f.inFolder(choice));
    QStringList chosen;
    bool closed = false;
    f.useFileWindow(
        [&](frmFile& window) {
            QTest::mouseClick(window.cmdChangeDB, Qt::LeftButton);
            closed = !window.isVisible();
        },
        [&](frmFile& window) {
            // The window reports the chosen path through this signal, and nothing in this test
            // acts on it. The list must hold exactly one path after a switch and none otherwise.
            QObject::connect(&window, &frmFile::calendarChosen, [&](const QString& path) { chosen << path; });
        });
    // The first message is the question and the last one is the outcome, hence front() here and
    // the text from lastMessage() below.
    QCOMPARE(f.services.dialogs.messages.front().text,
             QStringLiteral("You are currently using\n") + f.file.path()
                 + QStringLiteral("\nDo you want to use a different copy of 'Quillday.mdb' ?"));
    if (message.isEmpty())
        QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    else
        QVERIFY(f.lastMessage().startsWith(message));
    // The window closes only when the change goes through; after an error or a cancelled question
    // it stays up for another try.
    QCOMPARE(closed, switched);
    QCOMPARE(chosen, switched ? QStringList{f.inFolder(choice)} : QStringList());
    // "my notes" is 8 bytes long, so a size of 8 shows that the attempt to open the file as a
    // calendar added nothing to it.
    QCOMPARE(QFile(f.inFolder(QStringLiteral("Notes.mdb"))).size(), qint64(8));
}

void FileOperationsTest::switchClosesEveryWindowAndStartsOnTheChosenFile()
{
    Fixture f;
    QFile::copy(test::blankTemplatePath(), f.inFolder(QStringLiteral("Other.mdb")));
    QPointer<startup::mdiStart> main = f.openMainWindow();
    auto* search = new QWidget;
    search->setObjectName(QStringLiteral("frmSearch"));
    // Closing the widget then also destroys it, which clears searchWindow. Without this attribute
    // the pointer would stay set and the wait below would time out.
    search->setAttribute(Qt::WA_DeleteOnClose);
    search->show();
    QPointer<QWidget> searchWindow = search;
    f.services.fileDialogs.choices.push_back(f.inFolder(QStringLiteral("Other.mdb")));
    f.services.modal.handlers.push_back(
        [](QWidget& window) { QTest::mouseClick(static_cast<frmFile&>(window).cmdChangeDB, Qt::LeftButton); });
    QTest::mouseClick(main->dayView()->cmdFile, Qt::LeftButton);
    // Polled because the windows may be deleted only when the event loop runs again. Both pointers
    // become null by themselves when their windows are destroyed.
    QTRY_VERIFY(!main && !searchWindow);
    startup::frmSplash* splash = nullptr;
    // The splash window is made by the program and not by the test, so it has to be looked up
    // among the top-level windows. One that is no longer visible does not count.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<startup::frmSplash*>(window); found && found->isVisible())
            splash = found;
    QVERIFY(splash);
    QCOMPARE(splash->lblstrDBLocation->text(), f.inFolder(QStringLiteral("Other.mdb")));
    // The timer is stopped before the window closes, so that it cannot fire after the test and
    // carry on with the start.
    splash->Timer1->stop();
    splash->close();
}

// An empty old name would turn a text replacement into "PatTPatOPatD...".
void FileOperationsTest::userNameRebuildsTheTitle()
{
    Fixture f{QString()};
    startup::mdiStart* main = f.openMainWindow();
    // With an empty name the title ends in the space after "for"; waiting for exactly that makes
    // sure the change below starts from the empty name.
    QTRY_VERIFY(main->windowTitle().endsWith(QStringLiteral("Quillday for ")));
    f.services.dialogs.inputs = {QStringLiteral("Pat")};
    f.services.dialogs.answers = {Answer::Yes};
    f.services.modal.handlers.push_back([](QWidget& window) {
        QTest::mouseClick(static_cast<frmFile&>(window).cmdChangeName, Qt::LeftButton);
        window.close();
    });
    QTest::mouseClick(main->dayView()->cmdFile, Qt::LeftButton);
    // The whole title is compared, so a name inserted anywhere else would show, and so would a
    // lost date.
    QCOMPARE(main->windowTitle(), QStringLiteral("TODAY  3/2/2026   Quillday for Pat"));
    // The title could be right on the screen alone; the name must also have reached the calendar
    // file.
    QCOMPARE(store::readSettings(f.file.db()).UserName, QStringLiteral("Pat"));
    QCOMPARE(f.services.dialogs.prompts, QStringList{"Type Desired User Name | Change User Name"});
    main->closeWithoutAsking();
}

void FileOperationsTest::settingsAreWrittenOnce_data()
{
    using Action = std::function<void(frmFile&)>;
    // The three numbers are what the settings row must hold afterwards. Each action changes one of
    // them; the other two have to keep their starting values of 0, 15 and 0.
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("reminder");
    QTest::addColumn<int>("reminderAdjust");
    QTest::addColumn<int>("timeAdjust");
    // The caption names what a click will do, not the present state: ON is offered while the
    // reminder is off, and OFF once it is on. Switched on is stored as -1.
    QTest::newRow("reminder switch") << Action([](frmFile& window) {
        QTest::mouseClick(window.cmdToggleReminder, Qt::LeftButton);
        QCOMPARE(window.cmdToggleReminder->text(), QStringLiteral("&Toggle Reminder OFF"));
    }) << -1 << 15 << 0;
    QTest::newRow("held arrow key on the lead") << Action([](frmFile& window) {
        // The bar starts at -15. Fifty steps of one would end at -65, but it stops at -60. The bar
        // and its label count below zero, while the variable and the stored setting hold the same
        // lead as a positive 60.
        for (int i = 0; i < 50; ++i)
            QTest::keyClick(window.HScroll2, Qt::Key_Left);
        QCOMPARE(window.lblReminderAdjust->text(), QStringLiteral("-60"));
        QCOMPARE(vars().ReminderLeadMinutes, Byte(60));
    }) << 0 << 60 << 0;
    QTest::newRow("dragging the hours") << Action([](frmFile& window) {
        window.HScroll1->setSliderDown(true);
        // Fourteen positions, from 1 down to -12, pass under a slider that is held down. The
        // variable follows the drag at once, which the check below shows before the slider is let
        // go.
        for (int hours = 1; hours >= -12; --hours)
            window.HScroll1->setSliderPosition(hours);
        QCOMPARE(vars().TimeAdjustHours, Integer(-12));
        // Waiting with the slider still down gives a delayed write time to happen in the middle of
        // the drag. Letting go afterwards must not lead to a second one.
        QTest::qWait(700);
        window.HScroll1->setSliderDown(false);
    }) << 0 << 15 << -12;
}

void FileOperationsTest::settingsAreWrittenOnce()
{
    using Action = std::function<void(frmFile&)>;
    QFETCH(Action, action);
    QFETCH(int, reminder);
    QFETCH(int, reminderAdjust);
    QFETCH(int, timeAdjust);
    Fixture f;
    // The starting values are set before the trigger exists, so they are not counted and n begins
    // at 0. From then on the trigger adds one for each update of the settings row, even if the
    // values stay the same.
    f.file.execute(QStringLiteral("UPDATE UserName SET ReminderAdjust = 15, Reminder = 0;"
                                  "CREATE TABLE Writes (n INTEGER); INSERT INTO Writes VALUES (0);"
                                  "CREATE TRIGGER CountWrites AFTER UPDATE ON UserName BEGIN "
                                  "UPDATE Writes SET n = n + 1; END;"));
    const auto writes = [&f] { return store::Connection::of(f.file.db()).execAndGet("SELECT n FROM Writes").getInt(); };
    auto view = f.dayView();
    f.useFileWindow([&](frmFile& window) {
        QCOMPARE(window.focusWidget(), window.cmdBackUp);
        // A stored lead of 15 shows as -15 on both the label and the bar, the same turn of sign
        // that the held arrow key test relies on.
        QCOMPARE(window.lblReminderAdjust->text(), QStringLiteral("-15"));
        QCOMPARE(window.HScroll2->value(), -15);
        QCOMPARE(window.cmdToggleReminder->text(), QStringLiteral("&Toggle Reminder ON"));
        action(window);
        // First waits until the one write has arrived, then goes on long enough for a late second
        // write to show up.
        QTRY_COMPARE(writes(), 1);
        QTest::qWait(700);
    });
    // Checked again after the window has closed, because closing must not write the settings once
    // more.
    QCOMPARE(writes(), 1);
    const store::Settings stored = store::readSettings(f.file.db());
    QCOMPARE(stored.Reminder, reminder);
    QCOMPARE(stored.ReminderAdjust, reminderAdjust);
    QCOMPARE(stored.TimeAdjust, timeAdjust);
    // The day view follows the change as well, and shows the lead as a positive number where the
    // file window shows it below zero.
    QCOMPARE(view->lblReminderAdjust->text(), QString::number(reminderAdjust));
}

void FileOperationsTest::theLastSyncIsShownWhereTheCalendarSyncs()
{
    Fixture f;
    f.useFileWindow([](frmFile& window) { QVERIFY(!window.lblSyncResult->isVisible()); });

    store::SyncSetup setup;
    // Having a sync set up is enough to make the line appear. As no sync has been recorded yet, it
    // says "never".
    setup.serverUrl = setup.calendarUrl = QStringLiteral("https://dav.example/cal/");
    store::writeSyncSetup(f.file.db(), setup);
    f.useFileWindow([](frmFile& window) {
        QVERIFY(window.lblSyncResult->isVisible());
        QCOMPARE(window.lblSyncResult->text(), QStringLiteral("Last sync: never"));
    });

    // Read first and then changed in two fields, so that the rest of the record is written back as
    // it was.
    store::SyncProgress progress = store::readSyncProgress(f.file.db());
    progress.lastSyncAt = QStringLiteral("2027-03-02T12:00:00Z");
    progress.lastResult = QStringLiteral("failed: no answer from dav.example within 30 seconds (pulled 0, pushed 0, "
                                         "paired 0, conflicts kept 0, refused 0)");
    {
        // Without commit() the change would be rolled back. The block ends before the next window
        // opens, so that window reads the committed record.
        store::WriteTransaction transaction(f.file.db());
        store::writeSyncProgress(f.file.db(), progress);
        transaction.commit();
    }
    f.useFileWindow([&](frmFile& window) {
        const QString tip = window.lblSyncResult->toolTip();
        // The date and the result are compared and the time between them is left open.
        QVERIFY2(tip.startsWith(u"Last sync: 3/2/2027 ") && tip.endsWith(QStringLiteral(", ") + progress.lastResult), qPrintable(tip));
        // Too long for the strip: the label ends short, the tooltip has it all.
        QVERIFY(window.lblSyncResult->text().endsWith(QChar(0x2026)));
        // A long result must be cut short instead of wrapping and pushing the label out of the
        // window.
        QVERIFY(window.lblSyncResult->geometry().bottom() < window.height());
    });
}

void FileOperationsTest::syncOpensTheSetUpWithAKeyOfItsOwn()
{
    Fixture f;
    f.useFileWindow([&](frmFile& window) {
        QCOMPARE(window.cmdSync->text(), QStringLiteral("S&ync\u2026"));
        // Collects the Alt keys met so far. Two buttons with the same letter would make Alt move
        // between them instead of pressing one, so a repeated letter fails the test and names the
        // caption.
        QSet<QChar> keys;
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            const QString caption = button->text();
            const qsizetype amp = caption.indexOf(u'&');
            if (amp < 0)
                continue;
            // Put in lower case because Alt keys ignore case: &T and &t would be the same key. For
            // "S&ync…" this gives y.
            const QChar key = caption.at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(caption));
            keys.insert(key);
            // Placed where it covers no other control, inside the window.
            if (button != window.cmdSync)
                QVERIFY(!button->geometry().intersects(window.cmdSync->geometry()));
        }
        QVERIFY(window.rect().contains(window.cmdSync->geometry()));
        // The button has to start lower in the window than the line with the calendar's name.
        QCOMPARE(window.lblDBname->geometry().top() < window.cmdSync->geometry().top(), true);
        // Queued from inside the running handler, and before the click, because the set-up window
        // is modal and needs something to close it before click() can return.
        f.services.modal.handlers.push_back([](QWidget& setup) { setup.close(); });
        window.cmdSync->click();
        QCOMPARE(f.services.modal.shown.back(), QStringLiteral("frmSyncSetup"));
    });
}

QTEST_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
