// The calendar file: schema, verification of foreign files, recordsets,
// the entry rules, settings and consistent copies.
#include "store/BlankDatabase.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/DatabaseCopy.h"
#include "store/Entries.h"
#include "store/OpenCalendar.h"
#include "store/Queries.h"
#include "store/RowAccess.h"
#include "store/SettingsRow.h"
#include "store/StoreError.h"
#include "support/FileFingerprint.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

using namespace qd;

// QTest::addColumn and QFETCH carry values through QVariant, so the two types used as data columns
// are declared to the meta-type system. The macro has to stand at global scope, outside the
// namespaces.
Q_DECLARE_METATYPE(qd::Date)
Q_DECLARE_METATYPE(qd::store::StoreError::Kind)
using namespace qd::store;

namespace {

// The shared test day, a plain date at midnight. Its stored form is the serial number 36965, which
// addedEntriesFollowTheirSlot reads back raw.
const Date Day = Date::fromYmd(2001, 3, 15);

// Replaces whatever the path held, because WriteOnly truncates. The bytes are on disk once the
// function returns, since the QFile closes as it leaves scope. The return type must stay void:
// QVERIFY leaves the function with a bare return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives "name type" strings in declaration order, so comparing the lists checks order and declared
// types as well as names. For a table that does not exist SQLite yields no rows, and the list
// comes back empty.
QStringList columnsOf(SQLite::Database& db, const char* table)
{
    QStringList names;
    SQLite::Statement q(db, std::string("SELECT name, type FROM pragma_table_info('") + table + "')");
    while (q.executeStep())
        names << QString::fromStdString(q.getColumn(0).getString() + " " + q.getColumn(1).getString());
    return names;
}

// Builds the fields of an appointment whose third member, a flag, is off. Empty details stand for
// an entry without a memo.
AppointmentFields titled(const QString& text, int extra = 0, const QString& details = {})
{
    return {text, extra, false, details};
}

}  // namespace

// Qt Test runs the private slots in declaration order and pairs a slot with its _data slot by
// name, once for each row of data. Tests build their own files, so they can be reordered or run
// singly.
class StoreTest : public QObject {
    Q_OBJECT
private slots:
    void templateHasTheExactSchema();
    void constraintsRefuseBadRows_data();
    void constraintsRefuseBadRows();
    void entriesOnlyOnDaysTheFileCanRead_data();
    void entriesOnlyOnDaysTheFileCanRead();
    void foreignFilesAreRefusedUntouched_data();
    void foreignFilesAreRefusedUntouched();
    void recordsetMovesAndFinds();
    void openCalendarIsAskedAtEachCall();
    void addedEntriesFollowTheirSlot();
    void savingWithoutDetailsKeepsTheOldMemo();
    void changingTheStartMovesTimeWithTheSlot();
    void deleteThenMoveFirst();
    void deleteThenMoveNextVisitsEveryRow();
    void lowestFreeToDoRow();
    void queryVocabulary();
    void settingsAreWrittenAtOnce();
    void settingsOfAnotherToolAreReadWithinTheirRanges_data();
    void settingsOfAnotherToolAreReadWithinTheirRanges();
    void copyOfOpenDatabaseHoldsEveryCommittedRow();
    void failedCopyLeavesTargetAsItWas();
};

// A window keeps the way to the open calendar, never the file: a switch
// under it is seen at the next call, and between two start-ups none is open.
void StoreTest::openCalendarIsAskedAtEachCall()
{
    test::TestDatabase first;
    test::TestDatabase second;
    store::Database* open = &first.db();
    // The lambda captures the pointer by reference, so assigning to open later changes what the
    // calendar hands out without touching the calendar object.
    const store::OpenCalendar calendar([&open] { return open; });
    QCOMPARE(&calendar.file(), &first.db());
    open = &second.db();
    QCOMPARE(calendar.get(), &second.db());
    open = nullptr;
    // With nothing open the two accessors differ: get() returns null for callers that can cope,
    // while file() throws.
    QCOMPARE(calendar.get(), nullptr);
    QVERIFY_THROWS_EXCEPTION(store::StoreError, calendar.file());

    const store::OpenCalendar fixed(first.db());
    QCOMPARE(&fixed.file(), &first.db());
    // The explicit return type matters: without it the lambda would return a Database by value,
    // not the reference the test compares by address.
    const store::OpenCalendar byReference([&first]() -> store::Database& { return first.db(); });
    QCOMPARE(byReference.get(), &first.db());
}

void StoreTest::templateHasTheExactSchema()
{
    // Opened read-only because the template is shared with other tests, which copy it and expect
    // it unchanged.
    SQLite::Database db(test::blankTemplatePath().toStdString(), SQLite::OPEN_READONLY);
    QCOMPARE(columnsOf(db, "Appointments"),
             QStringList({"Date INTEGER", "Time REAL", "FormLocation INTEGER", "additionaltimeperiods INTEGER",
                          "Text TEXT", "Memo TEXT", "Details INTEGER", "Strikethru INTEGER"}));
    QCOMPARE(columnsOf(db, "ToDo"), QStringList({"Date INTEGER", "Time REAL", "FormLocation INTEGER", "Text TEXT",
                                                 "Memo TEXT", "Details INTEGER", "Completed INTEGER"}));
    QCOMPARE(columnsOf(db, "UserName"), QStringList({"UserName TEXT", "TimeAdjust INTEGER", "ReminderAdjust INTEGER",
                                                     "Reminder INTEGER", "NeverSetUp INTEGER"}));
    QCOMPARE(columnsOf(db, "SpecialDays"), QStringList({"Month INTEGER", "Day INTEGER", "Text TEXT"}));
    QCOMPARE(columnsOf(db, "Help"), QStringList({"Title TEXT", "Text TEXT"}));
    // The application id is a number in the SQLite header. It marks the file as a calendar before
    // its tables are looked at.
    QCOMPARE(db.execAndGet("PRAGMA application_id").getInt(), ApplicationId);
    QCOMPARE(db.execAndGet("SELECT count(*) FROM Appointments").getInt(), 0);
    QCOMPARE(db.execAndGet("SELECT count(*) FROM ToDo").getInt(), 0);
    // Truth is stored as -1, so a fresh file has one settings row that still asks for set-up.
    QCOMPARE(db.execAndGet("SELECT count(*) FROM UserName WHERE NeverSetUp = -1").getInt(), 1);
    QVERIFY(db.execAndGet("SELECT count(*) FROM Help").getInt() >= 1);
    // The help text keeps CR LF line ends; a template built with bare line feeds would fail here.
    QVERIFY(db.execAndGet("SELECT Text FROM Help LIMIT 1").getString().find("\r\n") != std::string::npos);
    // Indexes that SQLite creates by itself for constraints have a null sql column and do not
    // match LIKE, so the count covers declared indexes on Time alone.
    QCOMPARE(db.execAndGet("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE '%(Time)%'").getInt(), 2);
}

void StoreTest::constraintsRefuseBadRows_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("secondInSameSlot");
    QTest::addColumn<StoreError::Kind>("kind");
    // A taken slot has its own kind, unlike the other refusals below, so the caller can tell it
    // from a bad value.
    QTest::newRow("second entry in one slot") << 4 << "Dentist" << true << StoreError::Kind::PlaceTaken;
    // One character past the limit of 50; the test body stores a title of exactly 50 to pin the
    // other side.
    QTest::newRow("51-character title") << 4 << QString(51, u'x') << false << StoreError::Kind::Other;
    // Slots run from 0 to 28, which makes 29 a day, so 29 is the first number past the end.
    QTest::newRow("slot past 28") << 29 << "Late" << false << StoreError::Kind::Other;
    QTest::newRow("negative slot") << -1 << "Early" << false << StoreError::Kind::Other;
}

namespace {

// What a refused write is, told apart for the windows that report it.
StoreError::Kind refusal(const std::function<void()>& write)
{
    // Catches StoreError and nothing else. An exception of another type leaves the helper and
    // fails the test, so a write cannot count as refused for an unrelated reason.
    try {
        write();
    } catch (const StoreError& e) {
        return e.kind();
    }
    // qFail records the failure but does not leave the function, hence the return after it. That
    // value may equal the expected kind, yet the test has already failed.
    QTest::qFail("the write was not refused", __FILE__, __LINE__);
    return StoreError::Kind::Other;
}

}  // namespace

void StoreTest::constraintsRefuseBadRows()
{
    QFETCH(int, slot);
    QFETCH(QString, title);
    QFETCH(bool, secondInSameSlot);
    QFETCH(StoreError::Kind, kind);
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    if (secondInSameSlot)
        addAppointment(day, Day, slot, titled(QStringLiteral("First")));
    QCOMPARE(refusal([&] { addAppointment(day, Day, slot, titled(title)); }), kind);
    // The count is taken after reading the file again, so it shows what was stored and not what
    // the recordset held in memory. A refused write must leave 0 rows, or 1 where a first entry
    // was made.
    day.refresh();
    QCOMPARE(day.recordCount(), secondInSameSlot ? 1 : 0);

    Recordset<ToDoItem> todo(file.db(), queries::toDosOnDay(Day));
    // To-do rows are numbered 0 to 23, so 24 would be the 25th row.
    QCOMPARE(refusal([&] { addToDo(todo, Day, 24, {QStringLiteral("Row 25"), false, {}}); }), StoreError::Kind::Other);
    addAppointment(day, Day, 0, titled(QString(50, u'x')));  // 50 characters fit

    // This makes SQLite refuse further writes on the connection, so it has to come after the
    // writes that should succeed. The title of 51 characters is used here too, and read-only must
    // still be the reported kind.
    file.execute(QStringLiteral("PRAGMA query_only = ON"));
    QCOMPARE(refusal([&] { addAppointment(day, Day, 1, titled(title)); }), StoreError::Kind::ReadOnly);
}

void StoreTest::entriesOnlyOnDaysTheFileCanRead_data()
{
    QTest::addColumn<Date>("day");
    QTest::addColumn<bool>("stored");
    // The first and last rows that are stored sit directly beside the two that are refused, so a
    // bound that is off by one day fails.
    QTest::newRow("first day of the year 100") << Date::fromYmd(100, 1, 1) << true;
    QTest::newRow("last day of the year 9999") << Date::fromYmd(9999, 12, 31) << true;
    QTest::newRow("the day after 9999") << Date::fromYmd(10000, 1, 1) << false;
    QTest::newRow("the day before the year 100") << Date::fromYmd(99, 12, 31) << false;
}

// The day view steps past the years a file can read back; an entry written
// there would make every read that meets it fail, all-time searches too.
void StoreTest::entriesOnlyOnDaysTheFileCanRead()
{
    QFETCH(Date, day);
    QFETCH(bool, stored);
    test::TestDatabase file;
    Recordset<Appointment> appointments(file.db(), queries::appointmentsOnDay(day));
    Recordset<ToDoItem> toDos(file.db(), queries::toDosOnDay(day));
    // Both kinds of entry go through the same loop, so a rule applied to appointments but not to
    // to-dos shows up.
    const std::function<void()> writes[] = {
        [&] { addAppointment(appointments, day, 0, titled(QStringLiteral("Far"))); },
        [&] { addToDo(toDos, day, 0, {QStringLiteral("Far"), false, {}}); }};
    for (const auto& write : writes) {
        if (stored)
            write();
        else
            QCOMPARE(refusal(write), StoreError::Kind::Other);
    }
    // The bool becomes the expected row count: 1 when the day is stored, 0 when it was refused.
    // Reading the rows back also proves that the edge days can be read.
    QCOMPARE(selectRows(file.db(), queries::allAppointments()).size(), std::size_t(stored));
    QCOMPARE(selectRows(file.db(), queries::toDosFrom(Date::fromYmd(100, 1, 1))).size(), std::size_t(stored));
}

void StoreTest::foreignFilesAreRefusedUntouched_data()
{
    // The kind selects how the test body builds the file; the message part is the text that tells
    // the user this cause from the others.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("missing") << "missing" << "does not exist";
    QTest::newRow("text file") << "text" << "is not a Quillday calendar";
    QTest::newRow("Jet file") << "jet" << "Access database of the Windows planner";
    QTest::newRow("another program's SQLite file") << "foreign" << "belongs to another program";
    QTest::newRow("without a table") << "notable" << "its table Help is missing";
    QTest::newRow("without a column") << "nocolumn" << "its table ToDo is missing or lacks columns";
    QTest::newRow("without the settings row") << "nosettings" << "exactly one settings row";
    QTest::newRow("damaged") << "damaged" << "is damaged";
}

void StoreTest::foreignFilesAreRefusedUntouched()
{
    QFETCH(QString, kind);
    QFETCH(QString, messagePart);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quillday.mdb"));
    if (kind == u"text") {
        writeFile(path, "Shopping list\r\nMilk\r\n");
    } else if (kind == u"jet") {
        QByteArray jet(2048, '\0');
        // The signature has 15 characters and replaces 15 bytes from offset 4, so the array keeps
        // its 2048 bytes.
        jet.replace(4, 15, "Standard Jet DB");
        writeFile(path, jet);
    } else if (kind == u"foreign") {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The table name is one the calendar uses too, so the refusal must come from the missing
        // mark of ownership, not from a missing table.
        db.exec("CREATE TABLE Appointments (x)");
    } else if (kind != u"missing") {
        QVERIFY(QFile::copy(test::blankTemplatePath(), path));
        // QFile::copy takes the permissions over from the source. If the template is read-only,
        // the copy could not be changed below without this.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // The connection lives in this block so that it is closed before the damage is written and
        // the fingerprint taken. Otherwise SQLite could still touch the file between the two
        // fingerprints.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        if (kind == u"notable")
            db.exec("DROP TABLE Help");
        else if (kind == u"nocolumn")
            db.exec("ALTER TABLE ToDo DROP COLUMN Memo");
        else if (kind == u"nosettings")
            db.exec("DELETE FROM UserName");
        else {
            // With a rollback journal the pages are in the main file and not in a write-ahead log
            // beside it, so the scrambling below reaches them.
            db.exec("PRAGMA journal_mode = DELETE");
        }
    }
    if (kind == u"damaged") {
        // Keep the header, scramble the pages behind it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The SQLite header is the first 100 bytes and holds the application id. With it intact
        // the file still passes as a calendar, and the refusal must come from the check for
        // damage.
        file.seek(100);
        file.write(QByteArray(int(file.size()) - 100, '\x5a'));
    }
    // Taken after the file has its final shape and before the open. A missing file has no
    // fingerprint, and that case is checked by existence instead.
    const QByteArray before = QFileInfo::exists(path) ? test::fingerprint(path) : QByteArray();
    try {
        Database::open(path);
        QFAIL("the file was accepted");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        // The message must name the path as well as the cause, so the user knows which file was
        // refused.
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
    }
    // SQLite can create a file that is not there; opening a missing calendar must not leave an
    // empty one behind.
    if (kind == u"missing")
        QVERIFY(!QFileInfo::exists(path));
    else
        QCOMPARE(test::fingerprint(path), before);
}

void StoreTest::recordsetMovesAndFinds()
{
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    // An empty recordset is at both ends at once, so a loop on either test ends without visiting a
    // row.
    QVERIFY(day.eof() && day.bof());
    // Added out of order on purpose, so the order seen after the refresh comes from the query and
    // not from insertion.
    for (int slot : {10, 2, 6})
        addAppointment(day, Day, slot, titled(QStringLiteral("Slot %1").arg(slot)));
    day.refresh();
    QCOMPARE(day.recordCount(), 3);
    QCOMPARE(day.current().FormLocation, 2);  // ordered by time
    day.moveLast();
    QCOMPARE(day.current().FormLocation, 10);
    day.moveNext();
    QVERIFY(day.eof());
    day.moveFirst();
    day.movePrevious();
    QVERIFY(day.bof());

    // Sorted, the slots are 2, 6, 10 at positions 0, 1, 2. findFirst stops at position 1, findNext
    // goes on from there to 2, and the next search finds nothing.
    const auto after4 = [](const Appointment& a) { return a.FormLocation > 4; };
    QVERIFY(day.findFirst(after4));
    QCOMPARE(day.current().FormLocation, 6);
    QVERIFY(day.findNext(after4));
    QCOMPARE(day.absolutePosition(), 2);
    QVERIFY(!day.findNext(after4));
    QVERIFY(day.noMatch());
    QCOMPARE(day.absolutePosition(), 2);  // unchanged on no match
    day.setAbsolutePosition(0);
    QCOMPARE(day.current().FormLocation, 2);

    // Fields not written by AddNew stay empty.
    Appointment& fresh = day.addNew();
    fresh.date = Day;
    // Slot and time are separate columns that must agree. A caller using addNew directly has to
    // set both; for slot 20 the time is 16:00.
    fresh.time = slotStart(Day, 20);
    fresh.FormLocation = 20;
    // The new row is filled in through the reference first and stored by update().
    day.update();
    day.refresh();
    QVERIFY(findByFormLocation(day, 20));
    QCOMPARE(day.current().Text, QString());
    QVERIFY(!day.current().Details && !day.current().Strikethru);
}

void StoreTest::addedEntriesFollowTheirSlot()
{
    test::TestDatabase file;
    // The query gets 07:00 on the test day, while the entry is added for the plain day; both must
    // mean the same day.
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day.addHours(7)));
    addAppointment(day, Day, 6, titled(QStringLiteral("Dentist"), 2, QStringLiteral("Bring the card")));
    Recordset<ToDoItem> todo(file.db(), queries::toDosOnDay(Day));
    addToDo(todo, Day, 23, {QStringLiteral("Call plumber"), true, {}});

    // Reopening makes the checks below read from the file. The recordsets made before it belong to
    // the old connection and are not used again.
    file.reopen();
    Recordset<Appointment> again(file.db(), queries::appointmentsOnDay(Day));
    QCOMPARE(again.recordCount(), 1);
    const Appointment& a = again.current();
    QCOMPARE(a.date, Day);
    // The slots are half hours starting at 6:00, so slot 6 begins 6 × 30 minutes later, at 9:00.
    QCOMPARE(a.time, Date::fromYmdHms(2001, 3, 15, 9, 0, 0));
    QCOMPARE(a.additionaltimeperiods, 2);
    // The flag follows from the details text: the caller passes the text, and storing it sets
    // Details.
    QVERIFY(a.Details);
    QCOMPARE(a.Memo, QStringLiteral("Bring the card"));
    Recordset<ToDoItem> items(file.db(), queries::toDosOnDay(Day));
    // A to-do row stands for a whole hour, so row 23 gives 23:00.
    QCOMPARE(items.current().time, Date::fromYmdHms(2001, 3, 15, 23, 0, 0));
    QVERIFY(items.current().Completed);

    // Read through plain SQLite, past the conversions of the recordset, to pin the stored form
    // that other tools see.
    SQLite::Statement raw(store::Connection::of(file.db()), "SELECT Date, Details FROM Appointments");
    QVERIFY(raw.executeStep());
    // Dates are stored as days counted from 30 December 1899: 1 January 2001 is 36892, and 73 days
    // later is 36965.
    QCOMPARE(raw.getColumn(0).getInt64(), qint64(36965));
    QCOMPARE(raw.getColumn(1).getInt(), -1);  // true is stored as -1
}

void StoreTest::savingWithoutDetailsKeepsTheOldMemo()
{
    test::TestDatabase file;
    Recordset<ToDoItem> todo(file.db(), queries::toDosOnDay(Day));
    addToDo(todo, Day, 0, {QStringLiteral("Taxes"), false, QStringLiteral("Old notes")});
    // changeToDo takes no row number and works on the current row, so the recordset must first be
    // brought onto the new entry.
    todo.refresh();
    changeToDo(todo, {QStringLiteral("Taxes"), false, {}});
    Recordset<ToDoItem> again(file.db(), queries::toDosOnDay(Day));
    // Empty details clear the flag but leave the memo text in the row. Code that shows details
    // must therefore go by the flag, not by whether Memo is empty.
    QVERIFY(!again.current().Details);
    QCOMPARE(again.current().Memo, QStringLiteral("Old notes"));
}

void StoreTest::changingTheStartMovesTimeWithTheSlot()
{
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    addAppointment(day, Day, 3, titled(QStringLiteral("Gym")));
    day.refresh();
    moveAppointmentToSlot(day, 28);
    Recordset<Appointment> again(file.db(), queries::appointmentsOnDay(Day));
    QCOMPARE(again.current().FormLocation, 28);
    // Slot 3 was 7:30; slot 28, the last, is 6:00 plus 14 hours. If the move changed the slot
    // alone, the old time would still be here.
    QCOMPARE(again.current().time, Date::fromYmdHms(2001, 3, 15, 20, 0, 0));
}

void StoreTest::deleteThenMoveFirst()
{
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    addAppointment(day, Day, 1, titled(QStringLiteral("A")));
    addAppointment(day, Day, 5, titled(QStringLiteral("B")));
    day.refresh();
    // After a successful delete the recordset stands on its first row, here slot 1, and not on the
    // deleted one.
    QVERIFY(deleteAt(day, 5));
    QCOMPARE(day.current().FormLocation, 1);
    // A slot without an entry gives false, and the count below shows that the remaining row was
    // not deleted in its place.
    QVERIFY(!deleteAt(day, 7));
    QCOMPARE(Recordset<Appointment>(file.db(), queries::appointmentsOnDay(Day)).recordCount(), 1);
}

void StoreTest::deleteThenMoveNextVisitsEveryRow()
{
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    for (int slot : {1, 3, 5, 7})
        addAppointment(day, Day, slot, titled(QStringLiteral("Slot %1").arg(slot)));
    day.refresh();
    day.moveNext();
    day.deleteCurrent();  // slot 3
    // The deleted row keeps its place until the next move. If the rows closed up at once, this
    // step would skip slot 5 and land on 7.
    day.moveNext();
    QCOMPARE(day.current().FormLocation, 5);
    day.deleteCurrent();
    day.movePrevious();
    // Slots 3 and 5 are both gone, so moving back from 5 has to pass the earlier gap to reach slot
    // 1.
    QCOMPARE(day.current().FormLocation, 1);

    day.refresh();
    // Slots 1 and 7 are left. Deleting and then moving on must reach both and end at eof; a
    // skipped row would show in the count below.
    while (!day.eof()) {
        day.deleteCurrent();
        day.moveNext();
    }
    QCOMPARE(Recordset<Appointment>(file.db(), queries::appointmentsOnDay(Day)).recordCount(), 0);
}

void StoreTest::lowestFreeToDoRow()
{
    test::TestDatabase file;
    Recordset<ToDoItem> todo(file.db(), queries::toDosOnDay(Day));
    // The qualification is needed: inside this member function the bare name would find the test
    // method of the same name.
    QCOMPARE(store::lowestFreeToDoRow(file.db(), Day), std::optional<int>(0));
    for (int row : {0, 1, 3})
        addToDo(todo, Day, row, {QStringLiteral("Item"), false, {}});
    // Rows 0, 1 and 3 are taken, so the gap at 2 is returned and not the row after the highest
    // one.
    QCOMPARE(store::lowestFreeToDoRow(file.db(), Day), std::optional<int>(2));
    addToDo(todo, Day, 2, {QStringLiteral("Item"), false, {}});
    QCOMPARE(store::lowestFreeToDoRow(file.db(), Day), std::optional<int>(4));
    for (int row = 4; row < 23; ++row)
        addToDo(todo, Day, row, {QStringLiteral("Item"), false, {}});
    QCOMPARE(store::lowestFreeToDoRow(file.db(), Day), std::optional<int>(23));
    addToDo(todo, Day, 23, {QStringLiteral("Item"), false, {}});
    // With rows 0 to 23 taken there is no row left, and the result is empty, not 24.
    QCOMPARE(store::lowestFreeToDoRow(file.db(), Day), std::nullopt);
    // Rows are counted per day, so a full day does not affect the next one.
    QCOMPARE(store::lowestFreeToDoRow(file.db(), Day.addDays(1)), std::optional<int>(0));
}

void StoreTest::queryVocabulary()
{
    test::TestDatabase file;
    Recordset<Appointment> all(file.db(), queries::allAppointments());
    for (int d = 0; d < 5; ++d) {
        Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day.addDays(d)));
        // Five entries on days 0 to 4, one a day. Day 2 has the flag set and day 3 has details.
        addAppointment(day, Day.addDays(d), 0, {QStringLiteral("Day %1").arg(d), 0, d == 2, d == 3 ? QStringLiteral("x") : QString()});
    }
    const auto count = [&](const Query<Appointment>& q) { return Recordset<Appointment>(file.db(), q).recordCount(); };
    // Until leaves the end day out and gives days 0, 1 and 2; Through includes it and gives 3 as
    // well. The extra argument then drops one of those four.
    QCOMPARE(count(queries::appointmentsFromUntil(Day, Day.addDays(3))), 3);
    QCOMPARE(count(queries::appointmentsFromThrough(Day, Day.addDays(3))), 4);
    QCOMPARE(count(queries::appointmentsFromThrough(Day, Day.addDays(3), true)), 3);
    // From includes its day, giving days 3 and 4, while Before excludes it, giving 0 to 2.
    // Together they cover the five entries without overlap.
    QCOMPARE(count(queries::appointmentsFrom(Day.addDays(3))), 2);
    QCOMPARE(count(queries::appointmentsBefore(Day.addDays(3))), 3);
    QCOMPARE(count(queries::allAppointments()), 5);
    // A day given with a time of day still names its day.
    QCOMPARE(count(queries::appointmentsOnDay(Day.addHours(11))), 1);
}

void StoreTest::settingsAreWrittenAtOnce()
{
    test::TestDatabase file;
    Settings settings = readSettings(file.db());
    QVERIFY(settings.NeverSetUp);
    settings.UserName = QStringLiteral("Pat Smith");
    settings.TimeAdjust = -3;
    settings.Reminder = -1;
    settings.NeverSetUp = false;
    writeSettings(file.db(), settings);
    // No separate save or commit comes before the reopen, so the values must have reached the file
    // within writeSettings.
    file.reopen();
    const Settings again = readSettings(file.db());
    QCOMPARE(again.UserName, QStringLiteral("Pat Smith"));
    QCOMPARE(again.TimeAdjust, -3);
    QVERIFY(again.remindersOn());
    QVERIFY(!again.NeverSetUp);
}

void StoreTest::settingsOfAnotherToolAreReadWithinTheirRanges_data()
{
    // Holds two SQL values as text, which the test body pastes into its INSERT. This allows NULL
    // and strings that a typed column could not carry.
    QTest::addColumn<QString>("stored");  // TimeAdjust, ReminderAdjust
    QTest::addColumn<int>("timeAdjust");
    QTest::addColumn<int>("reminderAdjust");
    QTest::newRow("within") << "-12, 60" << -12 << 60;
    // Out-of-range numbers are brought to the nearest limit, not rejected: 100000 becomes 12 and
    // 1000 becomes 60. The adjustment runs from -12 to 12, the lead from 0 to 60.
    QTest::newRow("past the limits") << "100000, 1000" << 12 << 60;
    QTest::newRow("below the limits") << "-13, -5" << -12 << 0;
    // NULL and text that is not a number both read as 0, which means no adjustment and no lead.
    QTest::newRow("no numbers") << "NULL, 'soon'" << 0 << 0;
}

// The clock adjustment and the reminder lead are held as a short and a
// byte: read whole, 100000 hours put the clock years back while the first
// day shown went years ahead, and a lead of -5 minutes became 251.
void StoreTest::settingsOfAnotherToolAreReadWithinTheirRanges()
{
    QFETCH(QString, stored);
    QFETCH(int, timeAdjust);
    QFETCH(int, reminderAdjust);
    test::TestDatabase file;
    // The new table has no column types or constraints, so SQLite keeps the values as given and
    // out-of-range ones can be stored at all. The one placeholder fills two of the five columns.
    file.execute(QStringLiteral("DROP TABLE UserName;"
                                "CREATE TABLE UserName (UserName, TimeAdjust, ReminderAdjust, Reminder, NeverSetUp);"
                                "INSERT INTO UserName VALUES ('Pat', %1, 0, 0)").arg(stored));
    const Settings settings = readSettings(file.db());
    QCOMPARE(settings.TimeAdjust, timeAdjust);
    QCOMPARE(settings.ReminderAdjust, reminderAdjust);
}

void StoreTest::copyOfOpenDatabaseHoldsEveryCommittedRow()
{
    test::TestDatabase file;
    Recordset<Appointment> day(file.db(), queries::appointmentsOnDay(Day));
    for (int slot = 0; slot < 29; ++slot)
        addAppointment(day, Day, slot, titled(QStringLiteral("Slot %1").arg(slot)));
    // A reader holding the file open while the copy is taken.
    Recordset<Appointment> reader(file.db(), queries::allAppointments());

    const QString target = file.folder() + QStringLiteral("/Backup.mdb");
    // The target already exists and is not a database, so the copy has to replace it whole and not
    // write into it.
    writeFile(target, "an older back-up");
    copyOpenDatabase(file.db(), target);
    Database::verify(target);
    auto copy = Database::open(target);
    QCOMPARE(store::Connection::of(*copy).execAndGet("PRAGMA integrity_check").getString(), std::string("ok"));
    QCOMPARE(Recordset<Appointment>(*copy, queries::appointmentsOnDay(Day)).recordCount(), 29);
    // The calendar and the back-up are the two files. Hidden files are counted too, so a leftover
    // temporary with a dot name would show.
    QCOMPARE(QDir(file.folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left

    // Copying a calendar onto itself must be refused, or the source could be overwritten while it
    // is being read.
    QVERIFY_THROWS_EXCEPTION(StoreError, copyOpenDatabase(file.db(), file.path()));
}

void StoreTest::failedCopyLeavesTargetAsItWas()
{
    test::TestDatabase file;
    const QString target = file.folder() + QStringLiteral("/Target.mdb");
    writeFile(target, "keep me");
    const QString notACalendar = file.folder() + QStringLiteral("/notes.txt");
    writeFile(notACalendar, "not a database at all");
    // A source that is not a calendar must be found out before the target is replaced, or the user
    // would lose the old file and get nothing usable for it.
    QVERIFY_THROWS_EXCEPTION(StoreError, copyClosedFile(notACalendar, target));
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));
    // A missing target folder is an error and is not created.
    QVERIFY_THROWS_EXCEPTION(StoreError, copyOpenDatabase(file.db(), file.folder() + QStringLiteral("/no/such/folder/x.mdb")));

    // copyClosedFile works on a file that no connection holds, so the calendar is closed first.
    // The same target that survived the failed copy is then replaced by a good one.
    file.close();
    copyClosedFile(file.path(), target);
    Database::verify(target);
}

// The tests need no windows, so the runner uses a QCoreApplication and works without a display.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
