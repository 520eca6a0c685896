// Archive and delete: old entries move into the archive file and out of the
// open calendar, and no step that fails, is cancelled or is repeated with
// another date leaves an entry in neither file.
#include "dayview/frmDisplayDay.h"
#include "maintenance/frmArchive.h"
#include "maintenance/frmFile.h"
#include "platform/Services.h"
#include "shared/ClickableLabel.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "startup/mdiStart.h"
#include "store/Archive.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/StoreError.h"
#include "support/DayFixture.h"
#include "support/FileFingerprint.h"
#include "support/SmallDisk.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <SQLiteCpp/Database.h>

#include <functional>
#include <memory>

using namespace qd;
using namespace qd::store;
using platform::Answer;

// Spoils one step for the test; what it returns is held until the step has failed.
using Tamper = std::function<std::shared_ptr<void>(const QString& calendar, const QString& archive)>;
// Lets QTest::addColumn and QFETCH carry a Tamper, since the cells of a data table are stored as
// meta-type values. It has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Tamper)

namespace {

const Date Shown = Date::fromYmd(2026, 3, 2);
const Date Now = Date::fromYmd(2026, 3, 2).addHours(9);
// Days on both sides of the two cut-offs the tests use.
const Date Days[] = {Date::fromYmd(2019, 12, 31), Date::fromYmd(2020, 1, 1), Date::fromYmd(2025, 12, 31),
                     Date::fromYmd(2026, 1, 1)};
// An entry is old when its day lies before the cut-off; the cut-off day itself stays in the
// calendar. CutOff2020 therefore divides Days after 2019-12-31, and CutOff2026 takes the first
// three days and leaves 2026-01-01.
const Date CutOff2020 = Date::fromYmd(2020, 1, 1);
const Date CutOff2026 = Date::fromYmd(2026, 1, 1);

// One appointment and one to-do item on each of Days, named by the day.
void fillDays(Database& db)
{
    for (Date day : Days) {
        // The day doubles as the entry's text, so a test can tell from the text alone which entry
        // it has found, both in a file and on a label of the day view.
        const QString name = Format(day, u"yyyy-mm-dd");
        Recordset<Appointment> appointments(db, queries::appointmentsOnDay(day));
        // Slot 6 is the one the main window test reads back through lblAppt[6]; the two have to
        // change together.
        addAppointment(appointments, day, 6, {name, 0, false, {}});
        Recordset<ToDoItem> items(db, queries::toDosOnDay(day));
        addToDo(items, day, 0, {name, false, {}});
    }
}

// The days of `table` in the file at `path`, in order.
QStringList daysIn(const QString& path, const char* table)
{
    // A connection of its own sees what has been committed to the file, not what the open
    // calendar's connection may still hold. Read-only also means that a missing file throws
    // instead of being created empty.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    // A table name cannot be bound as a parameter, so it is joined into the text; callers pass
    // fixed names. Duplicates are kept, so an entry archived twice shows up as a repeated day.
    SQLite::Statement days(db, std::string("SELECT Text FROM ") + table + " ORDER BY Date");
    QStringList texts;
    while (days.executeStep())
        texts << QString::fromStdString(days.getColumn(0).getString());
    return texts;
}

// A calendar already filled with the four days. archivePath() merely names a file in the
// calendar's folder; nothing exists there until a test or the archive code writes it.
struct Fixture : test::DayFixture {
    Fixture() : DayFixture(Shown, Now, QStringLiteral("Pat")) { fillDays(file.db()); }
    QString archivePath() const { return file.folder() + QStringLiteral("/Old.mdb"); }
};

// The archive window, reached through the file window as the user does,
// worked by `useArchive` once it shows.
void throughFileWindow(Fixture& f, const std::function<void(QWidget&)>& useArchive)
{
    // Handlers are queued in the order the windows appear: this one works the file window, and its
    // click on cmdArchive brings up the archive window, which the second one works.
    f.services.modal.handlers.push_back([](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdArchive")), Qt::LeftButton);
        // The archive may already have closed the file window, so it is closed here only if it is
        // still up.
        if (window.isVisible())
            window.close();
    });
    f.services.modal.handlers.push_back(useArchive);
    auto* window = new maintenance::frmFile(f.settings, [&f]() -> Database& { return f.file.db(); }, nullptr);
    platform::showModal(*window);
}

// Sets the cut-off first and then presses Proceed, which works with the date the picker holds at
// that moment. The controls are found by object name, so those names are part of what the tests
// rely on.
void proceedAt(QWidget& window, Date cutOff)
{
    auto* picker = window.findChild<QDateEdit*>(QStringLiteral("DTPicker1"));
    picker->setDate(QDate(cutOff.year(), int(cutOff.month()), int(cutOff.day())));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdProceed")), Qt::LeftButton);
}

}  // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the test of the
// same name. Every test builds its own Fixture, so no calendar or archive file is carried over
// from one to the next.
class ArchiveTest : public QObject {
    Q_OBJECT
private slots:
    void cutOffDaySplitsTheEntries();
    void secondProceedWithLaterDateLosesNothing();
    void failureBeforeTheDeleteLeavesCalendarUnchanged_data();
    void failureBeforeTheDeleteLeavesCalendarUnchanged();
    void cancelledArchiveLeavesTheFileAsItWas();
    void openingAsksForTheFileAndCopiesIt();
    void proceedSaysHowMuchRoomItNeeds();
};

// Through the main window as the user goes, on the last day before the
// cut-off: afterwards the day view shows that day without its entries.
void ArchiveTest::cutOffDaySplitsTheEntries()
{
    Fixture f;
    // Set before the main window opens, so that the day view starts on 2025-12-31, the newest day
    // that CutOff2026 still archives. Its label must show the entry now and be empty afterwards.
    vars().DisplayDate = Days[2];
    QPointer<startup::mdiStart> main = f.openMainWindow();
    dayview::frmDisplayDay* view = main->dayView();
    QCOMPARE(view->lblAppt[6]->text(), QStringLiteral("2025-12-31"));
    f.services.fileDialogs.choices.push_back(f.archivePath());
    // One answer for each message, in order: archive at this date, confirm the delete, and the
    // closing notice.
    f.services.dialogs.answers = {Answer::Yes, Answer::Yes, Answer::OK};
    bool shownFirst = false;
    f.services.modal.handlers.push_back([](QWidget& window) {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdArchive")), Qt::LeftButton);
    });
    f.services.modal.handlers.push_back([&](QWidget& window) {
        auto* picker = window.findChild<QDateEdit*>(QStringLiteral("DTPicker1"));
        // Read before proceedAt moves the date. With the clock at March 2, 2026 the picker starts
        // on January 1 of the year before, and it has the focus. The result goes into a flag that
        // is checked once the click has returned, which also proves that this handler ran.
        shownFirst = picker->date() == QDate(2025, 1, 1) && window.focusWidget() == picker;
        proceedAt(window, CutOff2026);
    });
    QTest::mouseClick(view->cmdFile, Qt::LeftButton);
    QVERIFY(shownFirst);
    QVERIFY(!vars().DataArchived);
    // Polled, because the day view may redraw only when the event loop runs again, whereas
    // DataArchived must already be down when the click returns.
    QTRY_VERIFY(view->lblAppt[6]->text().isEmpty());
    const QStringList old = {"2019-12-31", "2020-01-01", "2025-12-31"};
    for (const char* table : {"Appointments", "ToDo"}) {
        QCOMPARE(daysIn(f.archivePath(), table), old);
        QCOMPARE(daysIn(f.file.path(), table), QStringList{"2026-01-01"});
    }
    const auto& shown = f.services.dialogs.messages;
    // The count comes first: it keeps the indexes below in range and shows that no further
    // question was asked.
    QCOMPARE(shown.size(), std::size_t(3));
    QCOMPARE(shown[0].text, QStringLiteral("Archive to selected file location and delete from current database\n"
                                           "all data older than: January 01, 2026 ?"));
    QCOMPARE(shown[1].text, QStringLiteral("Data older than \nJanuary 01, 2026\nhas been archived to\n") + f.archivePath()
                                + QStringLiteral("\nConfirm delete this data from\n") + f.file.path() + QStringLiteral(" ?"));
    QCOMPARE(shown[2].text + " | " + shown[2].title, QStringLiteral("Operation completed successfully | Archive and delete"));
    main->closeWithoutAsking();
}

void ArchiveTest::secondProceedWithLaterDateLosesNothing()
{
    Fixture f;
    auto view = f.dayView();
    // One choice serves both presses of Proceed, so the second pass writes over the archive that
    // the first one left.
    f.services.fileDialogs.choices.push_back(f.archivePath());
    // 2020: archive written, delete declined; then 2026 all the way.
    f.services.dialogs.answers = {Answer::Yes, Answer::No, Answer::Yes, Answer::Yes, Answer::OK};
    // The first pass archives 2019-12-31 alone and deletes nothing. The second must produce a full
    // archive of three days: if it appended, 2019-12-31 would appear twice, and if it kept the old
    // file, the two later days would be deleted without being archived.
    throughFileWindow(f, [](QWidget& window) {
        proceedAt(window, CutOff2020);
        QVERIFY(window.isVisible());
        proceedAt(window, CutOff2026);
    });
    QCOMPARE(daysIn(f.archivePath(), "Appointments"), QStringList({"2019-12-31", "2020-01-01", "2025-12-31"}));
    QCOMPARE(daysIn(f.archivePath(), "ToDo"), QStringList({"2019-12-31", "2020-01-01", "2025-12-31"}));
    QCOMPARE(daysIn(f.file.path(), "Appointments"), QStringList{"2026-01-01"});
}

// Whatever goes wrong between writing the archive and deleting from the
// calendar, the calendar keeps every entry and the user is told.
void ArchiveTest::failureBeforeTheDeleteLeavesCalendarUnchanged_data()
{
    QTest::addColumn<Tamper>("tamper");
    QTest::addColumn<bool>("cancelled");
    // Makes a Tamper that runs one statement on the archive. The connection is a temporary, closed
    // at the end of that line, so there is nothing to hold and the result is null. The pointer is
    // captured as it is, which works because the rows pass string literals.
    const auto onArchive = [](const char* sql) {
        return Tamper([sql](const QString&, const QString& archive) {
            SQLite::Database(archive.toStdString(), SQLite::OPEN_READWRITE).exec(sql);
            return nullptr;
        });
    };
    QTest::newRow("archive lost an entry")
        << onArchive("DELETE FROM ToDo WHERE rowid = (SELECT min(rowid) FROM ToDo)") << false;
    // The archive still has three appointments, so comparing the number of rows would not notice
    // this; the dates have to be looked at as well.
    QTest::newRow("archive holds a newer entry")
        << onArchive("UPDATE Appointments SET Date = Date + 10000 WHERE rowid = (SELECT min(rowid) FROM Appointments)")
        << false;
    QTest::newRow("archive gone") << Tamper([](const QString&, const QString& archive) {
        QFile::remove(archive);
        return nullptr;
    }) << false;
    QTest::newRow("archive not a calendar") << Tamper([](const QString&, const QString& archive) {
        QFile file(archive);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("just text");
        return nullptr;
    }) << false;
    // The returned connection keeps its exclusive lock for as long as the test holds it.
    // Destroying it rolls the transaction back and frees the calendar.
    QTest::newRow("calendar locked by another program") << Tamper([](const QString& calendar, const QString&) {
        auto other = std::make_shared<SQLite::Database>(calendar.toStdString(), SQLite::OPEN_READWRITE);
        other->exec("BEGIN EXCLUSIVE");
        return other;
    }) << false;
    // Nothing is spoiled here; the delete stops because the test's callback returns false.
    QTest::newRow("cancelled") << Tamper([](const QString&, const QString&) { return nullptr; }) << true;
}

void ArchiveTest::failureBeforeTheDeleteLeavesCalendarUnchanged()
{
    QFETCH(Tamper, tamper);
    QFETCH(bool, cancelled);
    Fixture f;
    writeArchive(f.file.db(), f.archivePath(), CutOff2026, {});
    // Taken after the archive is written, so that the comparison covers the delete step alone.
    const QByteArray before = test::contentsOf(f.file.path());
    {
        // The inner block ends before the file is read again: the lock held by the locked-calendar
        // row must be gone by then, or daysIn could not read the calendar.
        const std::shared_ptr<void> held = tamper(f.file.path(), f.archivePath());
        // A callback that returns false ends in Cancelled, while a spoiled archive or a locked
        // calendar ends in StoreError. The empty callback means that nobody can cancel.
        if (cancelled)
            QVERIFY_THROWS_EXCEPTION(Cancelled, deleteArchivedEntries(f.file.db(), f.archivePath(), CutOff2026,
                                                                      [] { return false; }));
        else
            QVERIFY_THROWS_EXCEPTION(StoreError, deleteArchivedEntries(f.file.db(), f.archivePath(), CutOff2026, {}));
    }
    // Comparing bytes is stricter than counting rows: it also catches a write that left the same
    // number of entries.
    QCOMPARE(test::contentsOf(f.file.path()), before);
    QCOMPARE(daysIn(f.file.path(), "Appointments").size(), qsizetype(4));
    QCOMPARE(daysIn(f.file.path(), "ToDo").size(), qsizetype(4));
}

void ArchiveTest::cancelledArchiveLeavesTheFileAsItWas()
{
    Fixture f;
    QFile existing(f.archivePath());
    QVERIFY(existing.open(QIODevice::WriteOnly));
    // Plain text, not a calendar, so any attempt to write into the file in place would show in the
    // bytes.
    existing.write("an older file the user keeps");
    existing.close();
    const QByteArray before = test::contentsOf(f.archivePath());
    QVERIFY_THROWS_EXCEPTION(Cancelled, writeArchive(f.file.db(), f.archivePath(), CutOff2026, [] { return false; }));
    QCOMPARE(test::contentsOf(f.archivePath()), before);
    // Looks for a partial copy left beside the target. The dot at the end keeps Old.mdb itself out
    // of the match, and hidden files are listed too.
    QCOMPARE(QDir(f.file.folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Old.mdb.")),
             QStringList());
}

// The file is chosen and copied before the window shows; a cancelled or
// refused choice shows no window and copies nothing.
void ArchiveTest::openingAsksForTheFileAndCopiesIt()
{
    Fixture f;
    auto view = f.dayView();
    const auto calendar = [&f]() -> Database& { return f.file.db(); };

    // An empty optional is how the test's file dialog reports that the user cancelled.
    f.services.fileDialogs.choices.push_back(std::nullopt);
    QVERIFY(!maintenance::frmArchive::archive(calendar, nullptr));
    QCOMPARE(f.services.dialogs.messages.back().text, QStringLiteral("Archive not completed"));
    QCOMPARE(f.services.fileDialogs.saved.back().fileName, QStringLiteral("QuilldayArchive.mdb"));
    QCOMPARE(f.services.fileDialogs.saved.back().title, QStringLiteral("Select where to write archive file"));

    // The blank template is a real calendar without entries, so an empty list from daysIn proves
    // that the refused choice was not written over.
    QFile::copy(test::blankTemplatePath(), f.file.folder() + QStringLiteral("/QuilldayBlank.mdb"));
    f.services.fileDialogs.choices.push_back(f.file.folder() + QStringLiteral("/QuilldayBlank.mdb"));
    QVERIFY(!maintenance::frmArchive::archive(calendar, nullptr));
    QCOMPARE(f.services.dialogs.messages.back().title, QStringLiteral("Operation Failed"));
    QVERIFY(f.services.dialogs.messages.back().text.startsWith(QStringLiteral("File Error")));
    QVERIFY(daysIn(f.file.folder() + QStringLiteral("/QuilldayBlank.mdb"), "Appointments").isEmpty());
    // Has to come before the third attempt, which does show the window.
    QVERIFY(f.services.modal.shown.isEmpty());

    f.services.fileDialogs.choices.push_back(f.archivePath());
    f.services.modal.handlers.push_back([&](QWidget& window) {
        // The opening copies the whole calendar, not just the old entries: all four days are there
        // before any cut-off is chosen. Escape then leaves without Proceed, so archive() returns
        // false and the calendar keeps its four.
        QCOMPARE(daysIn(f.archivePath(), "Appointments").size(), qsizetype(4));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    QVERIFY(!maintenance::frmArchive::archive(calendar, nullptr));
    QCOMPARE(f.services.modal.shown, QStringList{"frmArchive"});
    QCOMPARE(daysIn(f.file.path(), "Appointments").size(), qsizetype(4));
}

// The opening's copy stays until Proceed's copy is complete, so a disk with
// room for one copy but not two refuses Proceed before writing anything, and
// says how much room it takes.
void ArchiveTest::proceedSaysHowMuchRoomItNeeds()
{
    Fixture f;
    const qint64 calendarSize = QFileInfo(f.file.path()).size();
    // Room for one and a half calendars. With a calendar of 100 KB the disk has 150 KB: the
    // opening's copy fits and leaves about 50 KB, too little for a second one.
    const test::SmallDisk disk(calendarSize * 3 / 2);
    if (!disk.mounted())
        QSKIP("mounting a small disk takes the rights of root");
    const QString archive = disk.folder() + QStringLiteral("/Old.mdb");
    auto view = f.dayView();
    f.services.fileDialogs.choices.push_back(archive);
    // Yes to the archive question, OK to the failure notice; the delete question is never reached.
    f.services.dialogs.answers = {Answer::Yes, Answer::OK};
    QByteArray opened;
    f.services.modal.handlers.push_back([&](QWidget& window) {
        // The opening's copy as it stands before Proceed, which the refused Proceed must leave
        // byte for byte.
        opened = test::contentsOf(archive);
        proceedAt(window, CutOff2026);
        QVERIFY(window.isVisible());
    });
    const QByteArray before = test::contentsOf(f.file.path());
    QVERIFY(!maintenance::frmArchive::archive([&f]() -> Database& { return f.file.db(); }, nullptr));
    const auto& told = f.services.dialogs.messages.back();
    QCOMPARE(told.title, QStringLiteral("Operation Failed"));
    QVERIFY2(told.text.contains(QStringLiteral("the copy needs about")) && told.text.contains(disk.folder()),
             qPrintable(told.text));
    // Shows that the handler ran and found a copy; without it, two empty results could compare as
    // equal.
    QVERIFY(!opened.isEmpty());
    QCOMPARE(test::contentsOf(archive), opened);
    QCOMPARE(test::contentsOf(f.file.path()), before);
    QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Old.mdb.")), QStringList());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ArchiveTest)
#include "tst_archive.moc"
