// Importing a file again: the objects imported before are recognised by
// their UID (and an occurrence by its original start), so nothing is added
// twice; a changed object changes its entry where it stands, and an entry
// the user changed since is never written over.
#include "ics/CalendarReading.h"
#include "ics/ImportReport.h"
#include "store/Connection.h"
#include "store/Queries.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <ctime>

using namespace qd;
using namespace qd::store;

namespace {

// The window passed to both the reader and the report. The three weekly stand-ups (1, 8 and 15
// March) lie inside it, while the yearly birthday on 4 July lies outside and is still counted as
// one special day.
const ics::DateRange March2027{Date::fromYmd(2027, 3, 1), Date::fromYmd(2027, 3, 31)};
const Date Day = Date::fromYmd(2027, 3, 2);

// The components are pasted in as they are, so each has to end with its own CRLF; otherwise
// END:VCALENDAR would run into the last line.
QByteArray calendarOf(const QByteArray& components)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + components + "END:VCALENDAR\r\n";
}

// A meeting at `start` on 2 March, a weekly stand-up at 9:00 and a to-do.
QByteArray planner(const QByteArray& meetingStart = "100000", const QByteArray& meetingTitle = "Meeting",
                   const QByteArray& toDoTitle = "Call back")
{
    // Read over March this gives seven entries: four appointments (the meeting and three
    // stand-ups), two to-dos and one special day. The UIDs are fixed whatever the arguments, so a
    // different start or title reads as a change to a known object. The start is the six digits
    // HHMMSS, placed after the date.
    return calendarOf("BEGIN:VEVENT\r\nUID:meeting@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270302T" + meetingStart
                      + "\r\nDURATION:PT1H\r\nSUMMARY:" + meetingTitle + "\r\nEND:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nUID:standup@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270301T090000\r\n"
                      "RRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Stand-up\r\nEND:VEVENT\r\n"
                      "BEGIN:VTODO\r\nUID:todo@test\r\nDTSTAMP:20270101T000000Z\r\nDUE;VALUE=DATE:20270302\r\n"
                      "SUMMARY:" + toDoTitle + "\r\nEND:VTODO\r\n"
                      "BEGIN:VTODO\r\nUID:undated@test\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Some day\r\nEND:VTODO\r\n"
                      "BEGIN:VEVENT\r\nUID:birthday@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:19850704\r\n"
                      "RRULE:FREQ=YEARLY\r\nSUMMARY:Sam's birthday\r\nEND:VEVENT\r\n");
}

// What one import leaves behind for a test to examine: the calendar as read, the placements the
// batch returned, and the report text made from both.
struct Import {
    ics::ReadCalendar read;
    BatchOutcome outcome;
    QString report;
};

// Runs the whole import in its order: reading yields a batch, adding the batch yields the outcome,
// and the report needs both. The undated day is handed to the reader, so a test can pass a later
// one to act as if time had gone by. The same mode goes to the batch and to the report.
Import import(Database& db, const QByteArray& text, Date undatedDay = Day, BatchMode mode = BatchMode::Write)
{
    Import result{ics::readCalendar(text, March2027, undatedDay), {}, {}};
    result.outcome = addEntries(db, result.read.batch, mode);
    result.report = ics::importReport(result.read, result.outcome, March2027, mode);
    return result;
}

// The UID and the summary come from the same word, so two calls with one name describe the same
// object. Calling with "Meeting" at 100000 and later at 120000 is therefore a move from slot 8 to
// slot 12.
QByteArray timedEvent(const QByteArray& uid, const QByteArray& start)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270302T" + start
           + "\r\nDURATION:PT30M\r\nSUMMARY:" + uid + "\r\nEND:VEVENT\r\n";
}

// Without a rule the tests expect this to become a to-do on 2 March, and with a yearly rule a
// special day. A rule has to bring its own CRLF, since SUMMARY follows it directly.
QByteArray allDayEvent(const QByteArray& uid, const QByteArray& rule = {})
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART;VALUE=DATE:20270302\r\n" + rule
           + "SUMMARY:" + uid + "\r\nEND:VEVENT\r\n";
}

// The due date is given as YYYYMMDD. The same name with another date is the same object moved to
// another day.
QByteArray toDo(const QByteArray& uid, const QByteArray& due = "20270302")
{
    return "BEGIN:VTODO\r\nUID:" + uid + "@test\r\nDTSTAMP:20270101T000000Z\r\nDUE;VALUE=DATE:" + due + "\r\nSUMMARY:" + uid
           + "\r\nEND:VTODO\r\n";
}

// To-dos "Item 0" ... "Item n-1", due on 2 March.
QByteArray items(int first, int end)
{
    QByteArray text;
    for (int i = first; i < end; ++i)
        text += toDo("Item" + QByteArray::number(i));
    return text;
}

// Gives each row as its slot and text, such as "8 Meeting". Nothing is sorted here, so the lists
// compared in the tests also depend on the order the query returns. In the expected values 9:00 is
// slot 6, 10:00 is 8, 12:00 is 12 and 14:30 is 17: half-hour steps.
QStringList appointmentsOn(Database& db, Date day)
{
    QStringList appointments;
    const Recordset<Appointment> rows(db, queries::appointmentsOnDay(day));
    for (const Appointment& row : rows.rows())
        appointments << QStringLiteral("%1 %2").arg(row.FormLocation).arg(row.Text);
    return appointments;
}

// The number in front is the row in the day's list, counted from 0, so a to-do that changed rows
// would fail the comparison even with its text intact.
QStringList toDosOn(Database& db, Date day)
{
    QStringList items;
    const Recordset<ToDoItem> rows(db, queries::toDosOnDay(day));
    for (const ToDoItem& row : rows.rows())
        items << QStringLiteral("%1 %2").arg(row.FormLocation).arg(row.Text);
    return items;
}

}  // namespace

// Each test starts with a fresh database, imports a first calendar into it, then imports a second
// one and compares the report or outcome and the stored rows. The tests share no data, so they can
// run alone or in any order. The slots ending in _data supply the rows for the test of the same
// name.
class IcsReimportTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests. Local time becomes UTC for the whole process, so
    // the results don't depend on the machine's time zone; tzset makes the C library take up the
    // new value.
    void initTestCase()
    {
        qputenv("TZ", "UTC0");
        tzset();
    }

    // The undated to-do's day moves on with the clock; it stays where the
    // first import put it.
    void theSameFileAgainAddsNothing_data()
    {
        // The mode travels as an int and is turned back into a BatchMode for the second import.
        // The first import is written in both rows, so that the dry run too has recorded objects
        // to recognise.
        QTest::addColumn<int>("mode");
        QTest::newRow("written") << int(BatchMode::Write);
        QTest::newRow("dry run") << int(BatchMode::DryRun);
    }

    void theSameFileAgainAddsNothing()
    {
        QFETCH(int, mode);
        test::TestDatabase calendar;
        import(calendar.db(), planner());
        const Import again = import(calendar.db(), planner(), Day.addDays(1), BatchMode(mode));

        // The four appointments are the meeting and the three stand-ups. Only the start of the
        // report is compared, so whatever follows the counts may differ between writing and a dry
        // run.
        QVERIFY2(again.report.startsWith(QStringLiteral("Appointments: 0 imported, 0 updated, 4 unchanged, 0 skipped\n"
                                                        "To-do items: 0 imported, 0 updated, 2 unchanged, 0 skipped\n"
                                                        "Special days: 0 imported, 0 updated, 1 unchanged, 0 skipped\n")),
                 qPrintable(again.report));
        // The extra parentheses keep the preprocessor from taking the comma inside the braces as
        // one between macro arguments; a list of one element does without them.
        QCOMPARE(toDosOn(calendar.db(), Day), (QStringList{"0 Call back", "1 Some day"}));
        // The second import offered 3 March for the undated to-do, so an entry there would mean it
        // had been moved or added again.
        QVERIFY(toDosOn(calendar.db(), Day.addDays(1)).isEmpty());
        QCOMPARE(appointmentsOn(calendar.db(), Day), QStringList{"8 Meeting"});
    }

    void aChangedObjectChangesItsEntryWhereItStands_data()
    {
        QTest::addColumn<QByteArray>("changed");
        QTest::addColumn<QStringList>("appointments");
        QTest::addColumn<QStringList>("toDos");
        QTest::addColumn<QString>("counts");

        // Only the summary differs, so the entry keeps slot 8 and the three stand-ups count as
        // unchanged.
        QTest::newRow("new title") << planner("100000", "Meeting, room 4") << QStringList{"8 Meeting, room 4"}
                                   << QStringList{"0 Call back", "1 Some day"}
                                   << "Appointments: 0 imported, 1 updated, 3 unchanged, 0 skipped\n";
        // From 10:00 to 14:30 the meeting goes from slot 8 to slot 17. The expected list has a
        // single entry, which also shows that slot 8 was emptied.
        QTest::newRow("later start: another slot") << planner("143000") << QStringList{"17 Meeting"}
                                                    << QStringList{"0 Call back", "1 Some day"}
                                                    << "Appointments: 0 imported, 1 updated, 3 unchanged, 0 skipped\n";
        // At 22:00 no slot is left, so the meeting turns into a to-do in row 2, after the two
        // already there. The update is counted under the kind it becomes: no appointment is
        // updated, and one to-do is.
        QTest::newRow("after the last slot: a to-do") << planner("220000") << QStringList()
                                                      << QStringList{"0 Call back", "1 Some day", "2 Meeting"}
                                                      << "Appointments: 0 imported, 0 updated, 3 unchanged, 0 skipped\n"
                                                         "To-do items: 0 imported, 1 updated, 2 unchanged, 0 skipped\n";
        QTest::newRow("to-do renamed, in its row") << planner("100000", "Meeting", "Call back Ana")
                                                   << QStringList{"8 Meeting"}
                                                   << QStringList{"0 Call back Ana", "1 Some day"}
                                                   << "To-do items: 0 imported, 1 updated, 1 unchanged, 0 skipped\n";
    }

    void aChangedObjectChangesItsEntryWhereItStands()
    {
        QFETCH(QByteArray, changed);
        QFETCH(QStringList, appointments);
        QFETCH(QStringList, toDos);
        QFETCH(QString, counts);
        test::TestDatabase calendar;
        import(calendar.db(), planner());
        const Import again = import(calendar.db(), changed);

        // The counts are looked for anywhere in the report, since some rows give only the to-do
        // line, which is not the first.
        QVERIFY2(again.report.contains(counts), qPrintable(again.report));
        QCOMPARE(appointmentsOn(calendar.db(), Day), appointments);
        QCOMPARE(toDosOn(calendar.db(), Day), toDos);
    }

    // What the user did since the first import stands.
    // The batch reads a day's entries once for all its new entries on that
    // day; an appointment that moves to another slot in the same batch
    // leaves its slot free for the new ones after it.
    void aSlotLeftByAnAppointmentMovedTakesTheNextNewOne()
    {
        test::TestDatabase calendar;
        import(calendar.db(), calendarOf(timedEvent("Meeting", "100000")));
        // The meeting is read first and moves to slot 12, so slot 8 is already free when Lunch
        // asks for it.
        const Import again = import(calendar.db(), calendarOf(timedEvent("Meeting", "120000") + timedEvent("Lunch", "100000")));
        // The placements stand in the order of the events in the file: the meeting updated, then
        // Lunch added.
        QCOMPARE(again.outcome.appointments, (std::vector<Placement>{Placement::Updated, Placement::Added}));
        QCOMPARE(appointmentsOn(calendar.db(), Day), (QStringList{"8 Lunch", "12 Meeting"}));
    }

    // An object that moves (to another slot or day, or to another kind of
    // entry) leaves its place only once its new entry is written, which
    // may come after a new entry wanting that place: the new entry then
    // takes it. Where the moved object finds no room, its entry stays, and
    // the new one is reported left out.
    void aPlaceLeftByAMovedObjectTakesANewEntryReadBeforeIt_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QStringList>("appointments");
        QTest::addColumn<int>("toDoCount");
        QTest::addColumn<QString>("counts");

        // Both events want 10:00 and so slot 8. In the rows that put Lunch first, it meets the
        // slot while the meeting still holds it.
        const QByteArray meeting = timedEvent("Meeting", "100000");
        const QByteArray lunch = timedEvent("Lunch", "100000");
        QTest::newRow("became a to-do") << meeting << lunch + allDayEvent("Meeting") << QStringList{"8 Lunch"} << 1
                                        << "Appointments: 1 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                           "To-do items: 0 imported, 1 updated, 0 unchanged, 0 skipped\n";
        // The same change with the meeting read first; the result must not depend on which of the
        // two comes first.
        QTest::newRow("became a to-do, read first") << meeting << allDayEvent("Meeting") + lunch << QStringList{"8 Lunch"} << 1
                                                    << "Appointments: 1 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                                       "To-do items: 0 imported, 1 updated, 0 unchanged, 0 skipped\n";
        QTest::newRow("became a special day") << meeting << lunch + allDayEvent("Meeting", "RRULE:FREQ=YEARLY\r\n")
                                              << QStringList{"8 Lunch"} << 0
                                              << "Appointments: 1 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                                 "To-do items: 0 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                                 "Special days: 0 imported, 1 updated, 0 unchanged, 0 skipped\n";
        QTest::newRow("moved to a later slot") << meeting << lunch + timedEvent("Meeting", "120000")
                                               << QStringList{"8 Lunch", "12 Meeting"} << 0
                                               << "Appointments: 1 imported, 1 updated, 0 unchanged, 0 skipped\n";
        // Twenty-four to-dos fill the day. Extra is read while it is full and gets in only because
        // Item23 goes to 3 March: 24 - 1 + 1 leaves 24 again, with 23 unchanged.
        QTest::newRow("a to-do moved off a full day") << items(0, 24) << toDo("Extra") + items(0, 23) + toDo("Item23", "20270303")
                                                      << QStringList() << 24
                                                      << "To-do items: 1 imported, 1 updated, 23 unchanged, 0 skipped\n";
        // The meeting would need a row in a list that already holds 24, so it can't leave slot 8,
        // and Lunch in turn finds no room. Both are reported as skipped, each with its own reason.
        QTest::newRow("became a to-do on a full day: both kept where they are")
            << meeting + items(0, 24) << lunch + allDayEvent("Meeting") + items(0, 24) << QStringList{"8 Meeting"} << 24
            << "Appointments: 0 imported, 0 updated, 0 unchanged, 1 skipped\n"
               "  skipped 3/2/2027 10:00a \"Lunch\": the slot already holds an appointment\n"
               "To-do items: 0 imported, 0 updated, 24 unchanged, 1 skipped\n"
               "  skipped 3/2/2027 \"Meeting\": the day's to-do list is full\n";
    }

    void aPlaceLeftByAMovedObjectTakesANewEntryReadBeforeIt()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, appointments);
        QFETCH(int, toDoCount);
        QFETCH(QString, counts);
        test::TestDatabase calendar;
        import(calendar.db(), calendarOf(first));
        const Import again = import(calendar.db(), calendarOf(second));

        QVERIFY2(again.report.contains(counts), qPrintable(again.report));
        QCOMPARE(appointmentsOn(calendar.db(), Day), appointments);
        QCOMPARE(toDosOn(calendar.db(), Day).size(), toDoCount);
        // The count alone can't tell Extra taking the free row from Extra left out and Item23
        // staying, as both give 24. In rows without Extra, both sides are false.
        QVERIFY(toDosOn(calendar.db(), Day).join(u' ').contains(QStringLiteral("Extra")) == second.contains("Extra"));
    }

    // Calendars that imported before keep the record in a table of an
    // earlier form, which the next import makes anew.
    void objectsRecordedInAnEarlierTableAreRecognised()
    {
        test::TestDatabase calendar;
        import(calendar.db(), planner());
        // Puts the recorded rows into a table of the earlier form. SELECT * copies by position, so
        // the columns must match the present table in number and order. The index comes last
        // because SQLite keeps an index with its renamed table and allows a name only once:
        // dropping Recorded frees it. The stand-ups share one Uid, so UNIQUE needs RecurrenceId to
        // tell them apart.
        calendar.execute(QStringLiteral(
            "ALTER TABLE EntryIdentity RENAME TO Recorded;"
            "CREATE TABLE EntryIdentity (Kind TEXT NOT NULL CHECK (Kind IN ('appointment', 'todo', 'special-day')),"
            " Date INTEGER, FormLocation INTEGER, Month INTEGER, Day INTEGER, Uid TEXT NOT NULL,"
            " RecurrenceId TEXT NOT NULL DEFAULT '', Fingerprint TEXT NOT NULL,"
            " CHECK ((Kind = 'special-day') = (Month IS NOT NULL AND Day IS NOT NULL AND Date IS NULL)),"
            " UNIQUE (Uid, RecurrenceId));"
            "INSERT INTO EntryIdentity SELECT * FROM Recorded;"
            "DROP TABLE Recorded;"
            "CREATE INDEX EntryIdentityByPlace ON EntryIdentity (Date, FormLocation)"));

        // The new title gives this import a real change to write, while the other six entries must
        // still be recognised from the copied records.
        const Import again = import(calendar.db(), planner("100000", "Meeting, room 4"));
        QVERIFY2(again.report.startsWith(QStringLiteral("Appointments: 0 imported, 1 updated, 3 unchanged, 0 skipped\n"
                                                        "To-do items: 0 imported, 0 updated, 2 unchanged, 0 skipped\n"
                                                        "Special days: 0 imported, 0 updated, 1 unchanged, 0 skipped\n")),
                 qPrintable(again.report));
        QCOMPARE(appointmentsOn(calendar.db(), Day), QStringList{"8 Meeting, room 4"});
        // One more import of the same text must find all four appointments again, which shows that
        // the records survived the change of table.
        QCOMPARE(import(calendar.db(), planner("100000", "Meeting, room 4")).outcome.appointments,
                 std::vector<Placement>(4, Placement::Unchanged));
        // SQLite keeps the text of each CREATE TABLE in sqlite_master. The list of kinds in the
        // CHECK marks the earlier form, so its absence shows that the table was replaced.
        SQLite::Statement table(Connection::of(calendar.db()), "SELECT sql FROM sqlite_master WHERE name = 'EntryIdentity'");
        // A column can be read only after a step has produced a row; QVERIFY leaves the test if
        // there is none.
        QVERIFY(table.executeStep());
        QVERIFY(!QString::fromStdString(table.getColumn(0).getString()).contains(QStringLiteral("Kind IN (")));
    }

    void theUsersChangesAreKept()
    {
        test::TestDatabase calendar;
        import(calendar.db(), planner());
        // The user's first change: the meeting's text in slot 8. changeAppointment is told no
        // slot, so the row has to be found first.
        Recordset<Appointment> day(calendar.db(), queries::appointmentsOnDay(Day));
        QVERIFY(findByFormLocation(day, 8));
        changeAppointment(day, {QStringLiteral("Meeting, my notes"), 1, false, {}});
        Recordset<ToDoItem> items(calendar.db(), queries::toDosOnDay(Day));
        // The second change: "Call back" is deleted and nothing takes its row.
        QVERIFY(deleteAt(items, 0));
        // The third change: the stand-up of 1 March is deleted and another appointment is put into
        // its slot, 6.
        Recordset<Appointment> firstStandUp(calendar.db(), queries::appointmentsOnDay(Day.addDays(-1)));
        QVERIFY(deleteAt(firstStandUp, 6));
        addAppointment(firstStandUp, Day.addDays(-1), 6, {QStringLiteral("Dentist"), 0, false, {}});

        // The file itself is the same as before, so the differences in this report come from what
        // the user did.
        const Import unchanged = import(calendar.db(), planner());
        const QString kept = QStringLiteral("it was imported before, and its place now holds an entry changed since; "
                                            "that entry is kept\n");
        // The stand-ups of 8 and 15 March are unchanged; the edited meeting and the slot now
        // holding Dentist are skipped. The deleted to-do has a free place and is imported again.
        // Skipped entries are listed in file order, so the meeting of 2 March comes before the
        // stand-up of 1 March.
        QVERIFY2(unchanged.report.startsWith(QStringLiteral("Appointments: 0 imported, 0 updated, 2 unchanged, 2 skipped\n"
                                                            "  skipped 3/2/2027 10:00a \"Meeting\": ") + kept
                                             + QStringLiteral("  skipped 3/1/2027 9:00a \"Stand-up\": ") + kept
                                             + QStringLiteral("To-do items: 1 imported, 0 updated, 1 unchanged, 0 skipped\n")),
                 qPrintable(unchanged.report));
        QCOMPARE(toDosOn(calendar.db(), Day), (QStringList{"0 Call back", "1 Some day"}));

        // A newer version of the object in the file doesn't override the user's text either; the
        // report names the skipped entry by its new title.
        const Import changed = import(calendar.db(), planner("100000", "Meeting moved online"));
        QVERIFY2(changed.report.contains(QStringLiteral("  skipped 3/2/2027 10:00a \"Meeting moved online\": ") + kept),
                 qPrintable(changed.report));
        QCOMPARE(appointmentsOn(calendar.db(), Day), QStringList{"8 Meeting, my notes"});
        QCOMPARE(appointmentsOn(calendar.db(), Day.addDays(-1)), QStringList{"6 Dentist"});
    }
};

// The main function made here runs without a graphical application, so no display is needed. The
// moc output is included after it because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(IcsReimportTest)
#include "tst_icsreimport.moc"
