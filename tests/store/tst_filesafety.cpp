// The calendar file under a save cut short, copies onto files with journals,
// crashed copies, another program's edits and locks, and values no writer of
// ours stores.
#include "shared/Date.h"
#include "store/Connection.h"
#include "store/CopyTarget.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/StoreError.h"
#include "store/TextSearch.h"
#include "support/FileFingerprint.h"
#include "support/FullDisk.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using namespace qd;
using namespace qd::store;

// QTest::addColumn() and QFETCH accept only types known to Qt's meta-type system. The macro
// specialises a Qt template, so it has to stand outside the namespaces.
Q_DECLARE_METATYPE(std::function<void(qd::test::TestDatabase&)>)

namespace {

const Date Day = Date::fromYmd(2001, 3, 15);
// SQLite names a rollback journal after the database file with this suffix, so path + Journal is
// the file it looks for at open.
const QString Journal = QStringLiteral("-journal");

// Checks the file through a connection of its own, without the store. Being read-only, it throws
// on a file with a hot journal, so callers first let the store roll back or replace such a file.
QString integrity(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return QString::fromStdString(db.execAndGet("PRAGMA integrity_check").getString());
}

// Reads the day afresh at each call, so the result shows the file and not what an earlier
// recordset remembers.
std::vector<QString> titlesOn(Database& db, Date day)
{
    std::vector<QString> titles;
    const Recordset<Appointment> appointments(db, queries::appointmentsOnDay(day));
    for (const Appointment& a : appointments.rows())
        titles.push_back(a.Text);
    return titles;
}

// A calendar holding "Committed" on Day, copied as a killed program leaves
// it in the middle of a save: the file with uncommitted pages written into
// it, and the journal that undoes them beside it. Returns the copy's path.
QString calendarCutShortIn(const QString& folder)
{
    // This calendar only serves to make the copy and goes away on return; the copy lives as long
    // as the caller's folder.
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    addAppointment(day, Day, 4, {QStringLiteral("Committed"), 0, false, {}});
    // The store lets go of the file, so that the raw connection below is alone on it.
    file.close();

    SQLite::Database writer(file.path().toStdString(), SQLite::OPEN_READWRITE);
    writer.exec("PRAGMA cache_size = 1");  // spill the changed pages into the file before the commit
    writer.exec("BEGIN");
    // This is the change a rollback must undo: if "Never saved" shows up in a test, the journal
    // was not applied.
    writer.exec("UPDATE Appointments SET Text = 'Never saved'");
    // About 600,000 bytes of rows, far more than a cache of one page holds, so SQLite has to write
    // changed pages to the file while the transaction is still open.
    for (int i = 0; i < 200; ++i)
        writer.exec("INSERT INTO Help (Title, Text) VALUES ('x', printf('%.3000c', 'y'))");
    const QString copy = QDir(folder).filePath(QStringLiteral("Quillday.mdb"));
    // Both copies are taken inside the open transaction. After the ROLLBACK the file would be
    // whole again and its journal gone.
    QFile::copy(file.path(), copy);
    QFile::copy(file.path() + Journal, copy + Journal);
    // Ends the transaction of the source only; the copies keep the half-written state.
    writer.exec("ROLLBACK");
    return copy;
}

// Makes `path` (a file or a folder) unwritable, even for root, for as long as
// it lives; false where this machine cannot.
class Unwritable {
public:
    // Tries plain permissions first and turns to chattr only when they do not hold. Callers must
    // ask writable() afterwards, as both may fail.
    explicit Unwritable(const QString& path) : path_(path)
    {
        // A folder keeps its execute bit, since without it the files inside could not be reached
        // at all and the test would meet another error.
        QFile::setPermissions(path, QFileInfo(path).isDir() ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
        if (!writable())
            return;
        // Permissions do not stop root; the immutable flag does.
        immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    // Undoes the steps in reverse order: permissions of an immutable file cannot be changed, so
    // the flag has to go first.
    ~Unwritable()
    {
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        // Owner rights with the execute bit suit a folder as well as a file, so that a temporary
        // folder can be emptied again.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Asks the file system anew at each call, so it gives the present state and not the one at
    // construction.
    bool writable() const { return QFileInfo(path_).isWritable(); }

private:
    QString path_;
    // Tells the destructor whether there is a flag to clear.
    bool immutable_ = false;
};

}  // namespace

// Qt Test runs each private slot as a test of its own, and runs a slot once per row of the
// function of the same name ending in _data. Each test makes its own calendar, so they share no
// file and may run in any order.
class FileSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void saveCutShortIsRolledBackAtOpen();
    void copyOntoAFileWithAJournalLeavesNoForeignJournal();
    void copyOfAFileCutShortLeavesTheSourceAlone();
    void copiesTakeTheirSourcesMode();
    void leftoverCopyTemporariesAreRemoved();
    void entriesChangedElsewhereAreNotWrittenOver_data();
    void entriesChangedElsewhereAreNotWrittenOver();
    void entriesWithNullsOfAnotherToolCanBeChanged_data();
    void entriesWithNullsOfAnotherToolCanBeChanged();
    void entriesWithTextsOfAnotherToolCanBeChanged_data();
    void entriesWithTextsOfAnotherToolCanBeChanged();
    void entriesNoMatchCanFindSayWhy_data();
    void entriesNoMatchCanFindSayWhy();
    void oneProgramPerCalendar();
    void leftLocks_data();
    void leftLocks();
    void lockOfAnotherComputer();
    void unwritableLockIsAFullDisk();
    void openWaitsForAnotherProgramsLock();
    void queriesTakeTheWholeDay();
    void storedDatesOutsideTheYearsAreRefused_data();
    void storedDatesOutsideTheYearsAreRefused();
    void searchOfEveryDatePassesOverDaysNoCalendarHolds();
    void specialDaysOnOneDateKeepTheirOrder();
    void titlesWithANulAreRefused();
    void brokenPageIsReportedWhenRead();
    void readOnlyCalendarIsRefusedAtOpen_data();
    void readOnlyCalendarIsRefusedAtOpen();
};

// First proves that the file really needs a rollback, then that verify() and open() cope with it
// and bring back the committed state.
void FileSafetyTest::saveCutShortIsRolledBackAtOpen()
{
    QTemporaryDir folder;
    const QString path = calendarCutShortIn(folder.path());
    // What a check through a read-only connection met: it cannot roll back.
    try {
        SQLite::Database readOnly(path.toStdString(), SQLite::OPEN_READONLY);
        // SQLite looks for a hot journal at the first read, not when the connection is made, so a
        // query is needed to provoke the error.
        readOnly.execAndGet("SELECT count(*) FROM Appointments");
        QFAIL("the journal was not hot");
    } catch (const SQLite::Exception& e) {
        // The extended code tells a journal waiting for rollback from the other read-only errors.
        QCOMPARE(e.getExtendedErrorCode(), SQLITE_READONLY_ROLLBACK);
    }

    // Checking the file must succeed where the plain read-only connection above failed.
    Database::verify(path);
    auto db = Database::open(path);
    QCOMPARE(titlesOn(*db, Day), std::vector<QString>{QStringLiteral("Committed")});
    // Closes the store's connection before the journal is looked for and the file is checked from
    // outside.
    db.reset();
    QVERIFY(!QFileInfo::exists(path + Journal));
    QCOMPARE(integrity(path), QStringLiteral("ok"));
}

// The target's old journal holds pages of the old file. If it stayed beside the new one, the next
// open would write those pages into it and damage it.
void FileSafetyTest::copyOntoAFileWithAJournalLeavesNoForeignJournal()
{
    QTemporaryDir folder;
    const QString target = calendarCutShortIn(folder.path());
    test::TestDatabase backUp;
    Recordset<Appointment> day(backUp.db(), queries::appointmentsOnDay(Day));
    addAppointment(day, Day, 7, {QStringLiteral("From the back-up"), 0, false, {}});
    // copyClosedFile() works on files, so the back-up must have no open connection.
    backUp.close();

    copyClosedFile(backUp.path(), target);

    QVERIFY(!QFileInfo::exists(target + Journal));
    QCOMPARE(integrity(target), QStringLiteral("ok"));
    // The only title is the back-up's: neither "Committed" nor "Never saved" of the old target
    // came through.
    QCOMPARE(titlesOn(*Database::open(target), Day), std::vector<QString>{QStringLiteral("From the back-up")});
}

// The copy must hold the rolled-back state, while the source keeps its half-written pages and its
// journal byte for byte.
void FileSafetyTest::copyOfAFileCutShortLeavesTheSourceAlone()
{
    QTemporaryDir folder;
    const QString source = calendarCutShortIn(folder.path());
    // Taken before the copy, since opening the source for writing would roll it back and delete
    // the journal.
    const QByteArray sourceBefore = test::contentsOf(source);
    const QByteArray journalBefore = test::contentsOf(source + Journal);
    const QString target = folder.filePath(QStringLiteral("Restored.mdb"));

    copyClosedFile(source, target);

    QCOMPARE(test::contentsOf(source), sourceBefore);
    QCOMPARE(test::contentsOf(source + Journal), journalBefore);
    QVERIFY(!QFileInfo::exists(target + Journal));
    // The half-written pages have to be undone in the copy itself, as it has no journal left to do
    // it later.
    QCOMPARE(integrity(target), QStringLiteral("ok"));
    QCOMPARE(titlesOn(*Database::open(target), Day), std::vector<QString>{QStringLiteral("Committed")});
}

// A back-up or restored copy is readable by whom the calendar is, not
// only by its owner as a fresh temporary file would be.
void FileSafetyTest::copiesTakeTheirSourcesMode()
{
    test::TestDatabase calendar;
    // These rights are wider than a temporary file's, which only its owner may use, so a copy that
    // keeps its temporary's mode shows.
    const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::WriteGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(calendar.path(), shared));
    const QString backUp = QDir(calendar.folder()).filePath(QStringLiteral("Backup.mdb"));
    copyOpenDatabase(calendar.db(), backUp);
    // Owner, group and others; Qt adds the same bits again for "this user".
    QCOMPARE(QFileInfo(backUp).permissions() & 0xf0ff, shared & 0xf0ff);
    const QString restored = QDir(calendar.folder()).filePath(QStringLiteral("Restored.mdb"));
    calendar.close();
    // Copies the back-up rather than the calendar, so the mode has to survive two copies in a row,
    // one by each function.
    copyClosedFile(backUp, restored);
    QCOMPARE(QFileInfo(restored).permissions() & 0xf0ff, shared & 0xf0ff);
}

// Temporaries a killed copy left beside calendars: gone at the next copy
// into their folder whatever their age when no program holds their
// target's lock; a fresh one of a held target may belong to a copy still
// being written, and is kept until it is a minute old. Hidden files of
// other programs are left alone.
void FileSafetyTest::leftoverCopyTemporariesAreRemoved()
{
    test::TestDatabase calendar;
    const QDir folder(calendar.folder());
    QVERIFY(QFile::copy(calendar.path(), folder.filePath(QStringLiteral("Held.mdb"))));
    auto held = Database::open(folder.filePath(QStringLiteral("Held.mdb")));
    // The claim takes the lock of Held.mdb and keeps it while held lives, which sets its
    // temporaries apart from those of Backup.mdb and Other.mdb.
    QVERIFY(held->claim());
    const QString oldLeftover = folder.filePath(QStringLiteral(".Backup.mdb.a1B2c3"));
    const QString freshLeftover = folder.filePath(QStringLiteral(".Other.mdb.Z9y8X7"));
    const QString oldOfHeld = folder.filePath(QStringLiteral(".Held.mdb.b2C3d4"));
    const QString freshOfHeld = folder.filePath(QStringLiteral(".Held.mdb.Q1w2E3"));
    // Has the same form as a temporary but another kind of name in front, and is made old below,
    // so its age cannot be what saves it.
    const QString notOurs = folder.filePath(QStringLiteral(".notes.txt.a1B2c3"));
    for (const QString& path : {oldLeftover, oldLeftover + Journal, freshLeftover, oldOfHeld, freshOfHeld, notOurs}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a copy");
        // Buffered bytes written after setFileTime() would renew the time stamp, so they are
        // flushed first.
        file.flush();
        // All but the two fresh files are set back an hour, well past the limit of one minute.
        if (path != freshLeftover && path != freshOfHeld)
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    // The clean-up has no call of its own here; it happens as part of a copy into the folder.
    copyOpenDatabase(calendar.db(), folder.filePath(QStringLiteral("Backup.mdb")));

    // The fresh leftover goes because nobody holds Other.mdb, the old one of Held.mdb because of
    // its age, although that calendar is in use.
    for (const QString& gone : {oldLeftover, oldLeftover + Journal, freshLeftover, oldOfHeld})
        QVERIFY2(!QFileInfo::exists(gone), qPrintable(gone));
    QVERIFY(QFileInfo::exists(freshOfHeld));
    QVERIFY(QFileInfo::exists(notOurs));
    // The new copy has the same target name as one of the leftovers and must come out whole all
    // the same.
    QCOMPARE(integrity(folder.filePath(QStringLiteral("Backup.mdb"))), QStringLiteral("ok"));
}

// What another program does to the entry behind the window's back.
void FileSafetyTest::entriesChangedElsewhereAreNotWrittenOver_data()
{
    using Meddle = std::function<void(test::TestDatabase&)>;
    // Each row carries the foreign change as a function, run between the test's reading of the day
    // and its own write.
    QTest::addColumn<Meddle>("meddle");
    QTest::addColumn<QStringList>("storedAfter");  // the day's titles in slot order
    QTest::newRow("title changed")
        << Meddle([](test::TestDatabase& f) { f.execute(QStringLiteral("UPDATE Appointments SET Text = 'Theirs'")); })
        << QStringList{"Theirs"};
    QTest::newRow("deleted") << Meddle([](test::TestDatabase& f) { f.execute(QStringLiteral("DELETE FROM Appointments")); })
                             << QStringList{};
    // Slot 4 is filled again, so a check that looks only at the slot would take the new entry for
    // the old one.
    QTest::newRow("deleted, and the place taken by a new entry")
        << Meddle([](test::TestDatabase& f) {
               f.execute(QStringLiteral("DELETE FROM Appointments"));
               Recordset<Appointment> day(f.db(), queries::appointmentsOnDay(Day));
               addAppointment(day, Day, 4, {QStringLiteral("New one"), 0, false, {}});
           })
        << QStringList{"New one"};
    // Here the title stays the same and only the place differs, so comparing titles alone would
    // not be enough.
    QTest::newRow("moved to another slot")
        << Meddle([](test::TestDatabase& f) { f.execute(QStringLiteral("UPDATE Appointments SET FormLocation = 9")); })
        << QStringList{"Mine"};
}

void FileSafetyTest::entriesChangedElsewhereAreNotWrittenOver()
{
    using Meddle = std::function<void(test::TestDatabase&)>;
    QFETCH(Meddle, meddle);
    QFETCH(QStringList, storedAfter);
    // Changing and deleting must both refuse a stale entry. Each gets a new calendar, because the
    // foreign change has altered the previous one.
    for (const bool deleting : {false, true}) {
        test::TestDatabase file;
        Recordset<Appointment> shown(file.db(), queries::appointmentsOnDay(Day));
        addAppointment(shown, Day, 4, {QStringLiteral("Mine"), 0, false, {}});
        // The recordset now holds the entry as stored. It is not refreshed after the foreign
        // change, which is what makes it stale.
        shown.refresh();
        meddle(file);
        try {
            if (deleting)
                deleteAt(shown, 4);
            else
                changeAppointment(shown, {QStringLiteral("Edited"), 2, true, QStringLiteral("notes")});
            QFAIL("the stale entry was written");
        } catch (const StoreError& e) {
            // The kind matters as well as the refusal: it tells a change made elsewhere from other
            // failures.
            QCOMPARE(e.kind(), StoreError::Kind::ChangedElsewhere);
        }
        QStringList titles;
        for (const QString& title : titlesOn(file.db(), Day))
            titles << title;
        // What the other program left must stand, neither overwritten nor removed.
        QCOMPARE(titles, storedAfter);
    }
}

// Each row names one column that is set to NULL; the other table's entry stays as added and must
// work as before.
void FileSafetyTest::entriesWithNullsOfAnotherToolCanBeChanged_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("appointment's span") << "Appointments" << "additionaltimeperiods";
    QTest::newRow("appointment's title") << "Appointments" << "Text";
    QTest::newRow("appointment's Details") << "Appointments" << "Details";
    QTest::newRow("appointment's Strikethru") << "Appointments" << "Strikethru";
    QTest::newRow("to-do item's Details") << "ToDo" << "Details";
    QTest::newRow("to-do item's Completed") << "ToDo" << "Completed";
}

// Another tool's file may lack the NOT NULL of ours; a NULL is shown as 0,
// no text or false, and the entry is changed and deleted as shown.
void FileSafetyTest::entriesWithNullsOfAnotherToolCanBeChanged()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    for (const bool deleting : {false, true}) {
        test::TestDatabase file;
        // Columns declared by name alone have no type and no NOT NULL, so the UPDATE below can
        // store a NULL in them.
        file.execute(QStringLiteral(
            "DROP TABLE Appointments; DROP TABLE ToDo;"
            "CREATE TABLE Appointments (Date, Time, FormLocation, additionaltimeperiods, Text, Memo, Details, Strikethru);"
            "CREATE TABLE ToDo (Date, Time, FormLocation, Text, Memo, Details, Completed)"));
        Recordset<Appointment> appointments(file.db(), queries::appointmentsOnDay(Day));
        addAppointment(appointments, Day, 4, {QStringLiteral("Theirs"), 1, false, {}});
        Recordset<ToDoItem> toDos(file.db(), queries::toDosOnDay(Day));
        addToDo(toDos, Day, 4, {QStringLiteral("Theirs"), false, {}});
        file.execute(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(table, column));
        // Both recordsets must read the NULL before they change the entry, because SQL's = is not
        // true for NULL and a plain comparison would not find the row.
        appointments.refresh();
        toDos.refresh();
        try {
            if (deleting) {
                // deleteAt() returns whether there was an entry to delete, so the slot must still
                // be readable beside the NULL.
                QVERIFY(deleteAt(appointments, 4));
                QVERIFY(deleteAt(toDos, 4));
            } else {
                QVERIFY(findByFormLocation(appointments, 4));
                changeAppointment(appointments, {QStringLiteral("Edited"), 0, true, {}});
                QVERIFY(findByFormLocation(toDos, 4));
                changeToDo(toDos, {QStringLiteral("Edited"), true, {}});
            }
        } catch (const StoreError& e) {
            QFAIL(qPrintable(e.message()));
        }
        const QString left = deleting ? QString() : QStringLiteral("Edited");
        // With one row group_concat() gives its text, and a second row would show as
        // "Edited,Edited". With no rows it gives NULL, which reads as the empty string expected
        // after deleting.
        QCOMPARE(store::Connection::of(file.db()).execAndGet("SELECT group_concat(Text) FROM Appointments").getString(), left.toStdString());
        QCOMPARE(store::Connection::of(file.db()).execAndGet("SELECT group_concat(Text) FROM ToDo").getString(), left.toStdString());
    }
}

// The values are SQL expressions, put into the statements as they are, so that a row can set the
// storage class as well as the bytes.
void FileSafetyTest::entriesWithTextsOfAnotherToolCanBeChanged_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");  // an SQL value
    // The cast marks the bytes as text without checking them, which is how invalid UTF-8 gets into
    // a text column.
    QTest::newRow("invalid UTF-8 in the title") << "Text" << "CAST(x'4c756e6368ff' AS TEXT)";
    QTest::newRow("invalid UTF-8 in the details") << "Memo" << "CAST(x'c3284e6f746573' AS TEXT)";
    // SQLite does not find a BLOB equal to a text even when the bytes are the same, so a match on
    // the text 'Lunch' would miss this row.
    QTest::newRow("title stored as a BLOB") << "Text" << "CAST('Lunch' AS BLOB)";
    QTest::newRow("details stored as a BLOB") << "Memo" << "x'00ff10'";
    // The ordinary case beside the odd ones, with characters of two and four bytes in UTF-8.
    QTest::newRow("valid text") << "Text" << QStringLiteral("'Café 😀'");
}

// Another program may store text that is not UTF-8, or a BLOB: the entry is
// found by the bytes read, and a change that leaves the field as shown
// leaves those bytes in the file.
void FileSafetyTest::entriesWithTextsOfAnotherToolCanBeChanged()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);
    for (const bool deleting : {false, true}) {
        test::TestDatabase file;
        // Runs a query with one result through the store's connection and gives it as text, so
        // that bytes can be compared as hex without being decoded.
        const auto answer = [&file](const QString& query) {
            return QString::fromStdString(store::Connection::of(file.db()).execAndGet(query.toStdString()).getString());
        };
        // SQLite itself works out the expected bytes from the expression, before anything is
        // stored.
        const QString bytesStored = answer(QStringLiteral("SELECT hex(%1)").arg(stored));
        Recordset<Appointment> appointments(file.db(), queries::appointmentsOnDay(Day));
        addAppointment(appointments, Day, 4, {QStringLiteral("Theirs"), 1, false, {}});
        Recordset<ToDoItem> toDos(file.db(), queries::toDosOnDay(Day));
        addToDo(toDos, Day, 4, {QStringLiteral("Theirs"), false, {}});
        // Only the one column is set. In the Memo rows the Details flag stays as it was added, and
        // the change below gives no details yet must leave Memo's bytes alone.
        for (const char* table : {"Appointments", "ToDo"})
            file.execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(QLatin1String(table), column, stored));
        appointments.refresh();
        toDos.refresh();
        try {
            if (deleting) {
                QVERIFY(deleteAt(appointments, 4));
                QVERIFY(deleteAt(toDos, 4));
                QCOMPARE(answer(QStringLiteral("SELECT (SELECT count(*) FROM Appointments) + (SELECT count(*) FROM ToDo)")),
                         QStringLiteral("0"));
            } else {
                QVERIFY(findByFormLocation(appointments, 4));
                // Hands back the title just as it was read, while the strike-out does change. The
                // entry is thus written, but its title counts as untouched.
                changeAppointment(appointments, {appointments.current().Text, 0, true, {}});
                QVERIFY(findByFormLocation(toDos, 4));
                changeToDo(toDos, {toDos.current().Text, true, {}});
                // One string tells the bytes and the flag of both tables, with true stored as -1.
                // For the title 'Lunch' as a BLOB it is 4C756E6368/-1/4C756E6368/-1.
                QCOMPARE(answer(QStringLiteral("SELECT hex(%1) || '/' || Strikethru || '/' || (SELECT hex(%1) || '/' || "
                                               "Completed FROM ToDo) FROM Appointments")
                                    .arg(column)),
                         QStringLiteral("%1/-1/%1/-1").arg(bytesStored));

                // A second change of the same row without a refresh: the recordset must know what
                // its first change stored to find the row again. A new title does replace the odd
                // bytes.
                changeAppointment(appointments, {QStringLiteral("Edited"), 0, false, {}});
                changeToDo(toDos, {QStringLiteral("Edited"), false, {}});
                QCOMPARE(answer(QStringLiteral("SELECT Text || '/' || (SELECT Text FROM ToDo) FROM Appointments")),
                         QStringLiteral("Edited/Edited"));
            }
        } catch (const StoreError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }
}

// Entries are added in slot or row 4 with a span of 1, so adding 0.5 gives the 4.5 and 1.5 that
// the messages must name.
void FileSafetyTest::entriesNoMatchCanFindSayWhy_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("told");
    QTest::newRow("appointment's slot") << "Appointments" << "FormLocation" << "FormLocation holds 4.5";
    QTest::newRow("appointment's span") << "Appointments" << "additionaltimeperiods"
                                        << "additionaltimeperiods holds 1.5";
    QTest::newRow("to-do item's row") << "ToDo" << "FormLocation" << "FormLocation holds 4.5";
}

// A value read as a whole number but stored with a fraction is met by no
// match: the entry is left alone, and the error names the value instead of
// blaming a change made elsewhere.
void FileSafetyTest::entriesNoMatchCanFindSayWhy()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, told);
    for (const bool deleting : {false, true}) {
        test::TestDatabase file;
        Recordset<Appointment> appointments(file.db(), queries::appointmentsOnDay(Day));
        addAppointment(appointments, Day, 4, {QStringLiteral("Theirs"), 1, false, {}});
        Recordset<ToDoItem> toDos(file.db(), queries::toDosOnDay(Day));
        addToDo(toDos, Day, 4, {QStringLiteral("Theirs"), false, {}});
        // A half cannot be turned into an integer without loss, so SQLite keeps it as a real
        // number even in an integer column.
        file.execute(QStringLiteral("UPDATE %1 SET %2 = %2 + 0.5").arg(table, column));
        appointments.refresh();
        toDos.refresh();
        try {
            if (table == QLatin1String("Appointments")) {
                // The lookup still succeeds, because 4.5 is read as 4; only the later write finds
                // no stored value equal to 4.
                QVERIFY(findByFormLocation(appointments, 4));
                if (deleting)
                    appointments.deleteCurrent();
                else
                    changeAppointment(appointments, {QStringLiteral("Edited"), 0, false, {}});
            } else {
                QVERIFY(findByFormLocation(toDos, 4));
                if (deleting)
                    toDos.deleteCurrent();
                else
                    changeToDo(toDos, {QStringLiteral("Edited"), false, {}});
            }
            QFAIL("the entry was written");
        } catch (const StoreError& e) {
            // Not ChangedElsewhere: reading the entry again would not help here, since the stored
            // value would be read as the same whole number.
            QCOMPARE(e.kind(), StoreError::Kind::Other);
            QVERIFY2(e.message().contains(told), qPrintable(e.message()));
        }
        // The title is untouched by the setup and would be "Edited" or gone after a write, so a
        // count of 1 shows the entry was left alone.
        const QString left = QStringLiteral("SELECT count(*) FROM %1 WHERE Text = 'Theirs'").arg(table);
        QCOMPARE(store::Connection::of(file.db()).execAndGet(left.toStdString()).getInt(), 1);
    }
}

// Opening a calendar does not take it; claim() does. A second program can therefore open the file
// and learn from a false claim() that it is in use.
void FileSafetyTest::oneProgramPerCalendar()
{
    test::TestDatabase file;
    file.close();
    auto first = Database::open(file.path());
    QVERIFY(first->claim());
    auto second = Database::open(file.path());
    QVERIFY(!second->claim());
    // Destroying the database gives up its lock, after which the waiting one can claim it without
    // opening the file again.
    first.reset();
    QVERIFY(second->claim());
    second.reset();

    // A link to the calendar leads to the same calendar, and the same lock.
    const QString link = QDir(file.folder()).filePath(QStringLiteral("Link.mdb"));
    QVERIFY(QFile::link(file.path(), link));
    first = Database::open(file.path());
    QVERIFY(first->claim());
    // The lock has to be named after the file the link leads to; one named after the link would
    // let both programs in.
    QVERIFY(!Database::open(link)->claim());
}

// A lock file left behind: taken over when its program is gone from this
// computer, or when it cannot be read and is a few seconds old (a program
// killed while it wrote the lock); held while its program runs here, while
// another computer names itself in it, and while a fresh one may still be
// being written.
void FileSafetyTest::leftLocks_data()
{
    const QByteArray here = QSysInfo::machineHostName().toUtf8();
    // A lock has three lines: process number, program name and computer name. This one names the
    // test itself, a process that is surely running.
    const QByteArray running = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                               + QCoreApplication::applicationName().toUtf8() + '\n' + here + '\n';
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("empty and old") << QByteArray() << 60 << true;
    QTest::newRow("garbage and old") << QByteArray("\xff\xfe\njunk\n") << 60 << true;
    // The number is above the process numbers Linux hands out, yet fits an int. The age of 0 shows
    // that a dead program's lock need not grow old first.
    QTest::newRow("a program gone from this computer") << "2147480000\nquillday\n" + here + '\n' << 0 << true;
    // Same contents as the first row; only the age decides between them.
    QTest::newRow("empty and fresh") << QByteArray() << 0 << false;
    QTest::newRow("a program running here") << running << 60 << false;
    // A process number of another computer cannot be looked up here, so the age of a minute does
    // not free the lock.
    QTest::newRow("another computer") << QByteArray("4242\nquillday\nfar-away-host\n") << 60 << false;
}

void FileSafetyTest::leftLocks()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, ageSeconds);
    QFETCH(bool, takenOver);
    test::TestDatabase file;
    file.close();
    // The lock lies beside the calendar, under its full name with .lock added.
    QFile lock(file.path() + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(contents);
    // Flushed before the time is set, as a later write would make the lock look fresh again.
    lock.flush();
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    lock.close();
    // The database lives only for this statement, so a lock it took over is given up again at
    // once.
    QCOMPARE(Database::open(file.path())->claim(), takenOver);
    // Gives the same verdict without claiming: a foreign lock still stands, while one that was
    // taken over has been released by now.
    QCOMPARE(inUseByAnotherProgram(file.path()), !takenOver);
}

// A lock that cannot be written is not another program's: the file is
// refused as on a full disk, not reported as open elsewhere.
void FileSafetyTest::unwritableLockIsAFullDisk()
{
    test::TestDatabase file;
    file.close();
    auto db = Database::open(file.path());
    std::optional<StoreError::Kind> refused;
    {
        // The disk is full only inside this block, so the file was opened before it and the last
        // claim comes after it.
        const test::FullDisk full;
        try {
            db->claim();
        } catch (const StoreError& e) {
            refused = e.kind();
        }
    }
    // refused stays empty if claim() does not throw, so a claim that merely returned false fails
    // here too.
    QCOMPARE(refused, std::optional(StoreError::Kind::DiskFull));
    // A lock left half written would keep this and other programs out, so the failed claim must
    // remove it.
    QVERIFY(!QFileInfo::exists(file.path() + QStringLiteral(".lock")));
    // With room on the disk again the same database can be claimed; the failure leaves no lasting
    // mark.
    QVERIFY(db->claim());
}

// Another computer's lock names it, and is taken over only when asked.
void FileSafetyTest::lockOfAnotherComputer()
{
    test::TestDatabase file;
    file.close();
    QFile lock(file.path() + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nquillday\nfar-away-host\n");
    lock.close();
    auto db = Database::open(file.path());
    // An ordinary claim fails, and only then does heldOnComputer() have a name to show the user.
    QVERIFY(!db->claim());
    QCOMPARE(db->heldOnComputer(), QStringLiteral("far-away-host"));
    QVERIFY(db->claimFromOtherComputer());
    // The lock is now this program's own, so no other computer is named any more.
    QCOMPARE(db->heldOnComputer(), QString());
    // The take-over leaves a real lock, which keeps out the next program as long as db lives.
    QVERIFY(!Database::open(file.path())->claim());
}

// A short lock by another program should delay the opening, not make it fail.
void FileSafetyTest::openWaitsForAnotherProgramsLock()
{
    test::TestDatabase file;
    file.close();
    SQLite::Database other(file.path().toStdString(), SQLite::OPEN_READWRITE);
    // An exclusive lock keeps readers out as well, so open() cannot even read the schema until the
    // COMMIT.
    other.exec("BEGIN EXCLUSIVE");
    // The lock must be let go from a second thread, because this one is held up inside open().
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    std::unique_ptr<Database> db;
    try {
        db = Database::open(file.path());
    } catch (const StoreError& e) {
        // The thread is joined before QFAIL returns from the function: destroying a thread that is
        // still joinable ends the program.
        release.join();
        QFAIL(qPrintable(e.message()));
    }
    release.join();
    QVERIFY(db);
}

// A query for a day may be given any moment of it and must find that day's entries, but not the
// next day's.
void FileSafetyTest::queriesTakeTheWholeDay()
{
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    addAppointment(day, Day, 4, {QStringLiteral("Today"), 0, false, {}});
    Recordset<Appointment> next(file.db(), queries::appointmentsOnDay(Day.addDays(1)));
    addAppointment(next, Day.addDays(1), 4, {QStringLiteral("Tomorrow"), 0, false, {}});
    // Noon is half a day, so rounding the day number instead of cutting it off would give tomorrow
    // from 12:00 on. 11:00 and 23:59 test both sides of that.
    for (const Date moment : {Day, Day.addHours(11), Day.addHours(12), Day.addHours(23).addMinutes(59)})
        QCOMPARE(titlesOn(file.db(), moment), std::vector<QString>{QStringLiteral("Today")});
}

// Dates are stored as day numbers with the time as the fraction, so 36965.25 is six in the morning
// of day 36965. Each row spoils one of the two columns and leaves the other valid.
void FileSafetyTest::storedDatesOutsideTheYearsAreRefused_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("day number past 9999") << "1000000000000" << "36965.25";
    QTest::newRow("time of 1e300") << "36965" << "1e300";
    QTest::newRow("time before the year 100") << "36965" << "-700000.5";
    // The others lie far outside the range; this one misses it by a single day and so tests the
    // limit itself.
    QTest::newRow("time on the last day before the year 100") << "36965" << "-657435.25";
}

void FileSafetyTest::storedDatesOutsideTheYearsAreRefused()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    test::TestDatabase file;
    // Written as plain SQL, past the store's own functions, as another tool would do it.
    file.execute(QStringLiteral("INSERT INTO Appointments (Date, Time, FormLocation, Text) VALUES (%1, %2, 0, 'Odd')")
                     .arg(date, time));
    try {
        // The constructor already reads the rows, so the error comes here and not at a later
        // access.
        Recordset<Appointment> all(file.db(), queries::allAppointments());
        QFAIL("the value was read");
    } catch (const StoreError& e) {
        QCOMPARE(e.kind(), StoreError::Kind::Damaged);
        // The kind alone would fit other damage too; the text shows that the range check was what
        // refused the value.
        QVERIFY2(e.message().contains(QStringLiteral("outside the years 100 to 9999")), qPrintable(e.message()));
    }
}

// A search of every date passes over a row another tool stored on a day no
// calendar holds, instead of failing for it.
void FileSafetyTest::searchOfEveryDatePassesOverDaysNoCalendarHolds()
{
    test::TestDatabase file;
    // One day lies beyond each end of the range, so both limits are tested in the same search.
    for (const char* day : {"1000000000000", "-700000"})
        file.execute(QStringLiteral("INSERT INTO Appointments (Date, Time, FormLocation, Text) VALUES (%1, 36965.25, 0, 'Odd')")
                         .arg(QLatin1String(day)));
    Recordset<Appointment> shown(file.db(), queries::appointmentsOnDay(Day));
    addAppointment(shown, Day, 4, {QStringLiteral("Dentist"), 0, false, {}});
    // The filter accepts every text, so only the day can be the reason why a row is missing from
    // the hits.
    const auto hits = searchRows<Appointment>(file.db(), {}, [](QByteArrayView) { return true; });
    // Compared first, as QCOMPARE returns on a mismatch and front() needs at least one hit.
    QCOMPARE(hits.size(), std::size_t(1));
    QCOMPARE(hits.front().Text, QStringLiteral("Dentist"));
}

// The three names share a date and are stored in an order that is not alphabetical, so sorting by
// name would show.
void FileSafetyTest::specialDaysOnOneDateKeepTheirOrder()
{
    test::TestDatabase file;
    for (const char* name : {"Zoe's birthday", "Anniversary", "Market day"})
        file.execute(QStringLiteral("INSERT INTO SpecialDays (Month, Day, Text) VALUES (5, 1, '%1')")
                         .arg(QString::fromUtf8(name).replace(u'\'', QStringLiteral("''"))));
    QStringList names;
    const Recordset<SpecialDay> specialDays(file.db(), queries::specialDaysInCalendarOrder());
    for (const SpecialDay& day : specialDays.rows())
        names << day.Text;
    QCOMPARE(names, (QStringList{"Zoe's birthday", "Anniversary", "Market day"}));
}

void FileSafetyTest::titlesWithANulAreRefused()
{
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    // The whole title has 5 + 1 + 60 = 66 characters, over the limit of 50, but a length taken up
    // to the NUL is only 5. SQLite's own length() counts that way.
    const QString withNul = QStringLiteral("Lunch") + QChar(0) + QString(60, u'x');
    QVERIFY_THROWS_EXCEPTION(StoreError, addAppointment(day, Day, 4, {withNul, 0, false, {}}));
    Recordset<ToDoItem> items(file.db(), queries::toDosOnDay(Day));
    QVERIFY_THROWS_EXCEPTION(StoreError, addToDo(items, Day, 0, {withNul, false, {}}));
    // The refusal must come before anything is stored, cut short or whole.
    QVERIFY(titlesOn(file.db(), Day).empty());
}

// Damage in pages that opening does not touch is found only by the query that reads them, and must
// then be reported as damage.
void FileSafetyTest::brokenPageIsReportedWhenRead()
{
    test::TestDatabase file;
    file.close();
    {
        // The header and the schema stay readable; the help pages at the end do not.
        QFile broken(file.path());
        // ReadWrite keeps the contents, where WriteOnly alone would empty the file.
        QVERIFY(broken.open(QIODevice::ReadWrite));
        broken.seek(broken.size() - 4000);
        // Overwrites the last 4,000 bytes in place, so the size of the file still agrees with its
        // header. The end of the block closes the file and so writes them out before the store
        // opens it.
        broken.write(QByteArray(4000, '\x5a'));
    }
    // Opening has to succeed, or the test would say nothing about the reading below.
    auto db = Database::open(file.path());
    try {
        Recordset<HelpPage> pages(*db, queries::helpPages());
        QFAIL("the broken page was read");
    } catch (const StoreError& e) {
        QCOMPARE(e.kind(), StoreError::Kind::Damaged);
    }
}

// The folder matters as much as the file, since SQLite has to create the journal beside the
// calendar in order to write.
void FileSafetyTest::readOnlyCalendarIsRefusedAtOpen_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file") << false << "the file is read-only";
    QTest::newRow("read-only folder") << true << "cannot be written to";
}

void FileSafetyTest::readOnlyCalendarIsRefusedAtOpen()
{
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    test::TestDatabase file;
    file.close();
    // Declared after the calendar and so destroyed before it: the rights are back when the
    // temporary folder is removed.
    const Unwritable unwritable(folder ? file.folder() : file.path());
    // Root without a working chattr can still write, and then there is no refusal to test.
    if (unwritable.writable())
        QSKIP("this machine cannot make a file unwritable for this user");
    try {
        Database::open(file.path());
        QFAIL("the read-only calendar was opened");
    } catch (const StoreError& e) {
        QCOMPARE(e.kind(), StoreError::Kind::ReadOnly);
        // The message must tell both what is read-only and which calendar it concerns.
        QVERIFY2(e.message().contains(reason) && e.message().contains(file.path()), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(FileSafetyTest)
#include "tst_filesafety.moc"
