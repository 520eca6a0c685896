// The all-or-nothing addition of many entries: what finds its place is
// added, what does not is left out with its reason, a failure part-way
// leaves the file as it was, and a dry run writes nothing.
#include "store/EntryBatch.h"
#include "store/Connection.h"
#include "store/Queries.h"
#include "store/StoreError.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <SQLiteCpp/Database.h>

using namespace qd;
using namespace qd::store;

namespace {

const Date Day = Date::fromYmd(2027, 3, 15);

// Counts rows straight through the SQLite connection, past the recordsets, so it tells what the
// file holds.
int countOf(test::TestDatabase& calendar, const char* table)
{
    // A table name cannot be a bound parameter in SQL, so it is joined into the statement.
    return store::Connection::of(calendar.db()).execAndGet(std::string("SELECT count(*) FROM ") + table).getInt();
}

// Takes the given row, counted from 0, before a batch is placed, so that the batch meets an
// occupied row.
void addToDoAt(test::TestDatabase& calendar, int row)
{
    Recordset<ToDoItem> day(calendar.db(), queries::toDosOnDay(Day));
    addToDo(day, Day, row, {QStringLiteral("there first"), false, {}});
}

// Callers that pass braced lists must name Entry, since it cannot be deduced from them; a ready
// vector needs no such help. Entry then picks the matching overload of EntryBatch::add().
template <class Entry>
void addAll(EntryBatch& batch, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        batch.add(entry);
}

}  // namespace

class EntryBatchTest : public QObject {
    Q_OBJECT

private slots:
    // A slot counts as taken both by an entry already in the file and by an earlier entry of the
    // same batch.
    void takenSlotsAreLeftOutNotOverwritten()
    {
        test::TestDatabase calendar;
        Recordset<Appointment> day(calendar.db(), queries::appointmentsOnDay(Day));
        addAppointment(day, Day, 6, {QStringLiteral("kept"), 0, false, {}});

        EntryBatch batch;
        // Slot 6 is held by "kept". Slot 7 is free for "placed", which then stands in the way of
        // the third entry.
        addAll<BatchAppointment>(batch, {{Day, 6, {QStringLiteral("newcomer"), 1, false, {}}, {}},
                                         {Day, 7, {QStringLiteral("placed"), 2, true, QStringLiteral("notes")}, {}},
                                         {Day, 7, {QStringLiteral("second in the same slot"), 0, false, {}}, {}}});
        const BatchOutcome outcome = addEntries(calendar.db(), batch, BatchMode::Write);

        // The outcome has one placement per entry, in the order the entries were added.
        QCOMPARE(outcome.appointments, (std::vector{Placement::SlotTaken, Placement::Added, Placement::SlotTaken}));
        // The batch wrote past this recordset, which has to read the day again to show the new
        // row.
        day.refresh();
        QCOMPARE(day.recordCount(), 2);
        QCOMPARE(day.rows()[0].Text, QStringLiteral("kept"));
        // Rows come in slot order, so slot 6 is at index 0 and slot 7 at index 1.
        const Appointment& placed = day.rows()[1];
        QCOMPARE(placed.time, slotStart(Day, 7));
        QCOMPARE(placed.additionaltimeperiods, 2);
        // The batch gave only the notes; the stored Details flag follows from their not being
        // empty.
        QVERIFY(placed.Strikethru && placed.Details);
        QCOMPARE(placed.Memo, QStringLiteral("notes"));
    }

    // A to-do item is not refused for a taken, missing or impossible row as long as the day has a
    // free one.
    void toDosKeepTheirRowWhenFreeElseTakeTheLowestFree()
    {
        test::TestDatabase calendar;
        addToDoAt(calendar, 0);
        addToDoAt(calendar, 5);

        EntryBatch batch;
        // With rows 0 and 5 taken, the first item wants 5 and gets 1, the second gets its free row
        // 9, the third gets 2, and the fourth asks for 24, past the last row 23, and gets 3. The
        // titles count rows from 1, the code from 0.
        addAll<BatchToDo>(batch, {{Day, 5, {QStringLiteral("wanted row 6, taken"), false, {}}, {}},
                                  {Day, 9, {QStringLiteral("row 10 restored"), true, {}}, {}},
                                  {Day, std::nullopt, {QStringLiteral("any row"), false, {}}, {}},
                                  {Day, 24, {QStringLiteral("row 25 is past the last"), false, {}}, {}}});
        const BatchOutcome outcome = addEntries(calendar.db(), batch, BatchMode::Write);

        QCOMPARE(outcome.toDos, std::vector<Placement>(4, Placement::Added));
        const Recordset<ToDoItem> day(calendar.db(), queries::toDosOnDay(Day));
        QStringList rows;
        for (const ToDoItem& item : day.rows())
            rows << QStringLiteral("%1 %2%3").arg(item.FormLocation).arg(item.Text, item.Completed ? " (done)" : "");
        QCOMPARE(rows, (QStringList{"0 there first", "1 wanted row 6, taken", "2 any row", "3 row 25 is past the last",
                                    "5 there first", "9 row 10 restored (done)"}));
    }

    // Every row is filled first, so there is no lowest free row to fall back on.
    void aFullDayTakesNoMoreItems()
    {
        test::TestDatabase calendar;
        for (int row = 0; row < ToDoRows; ++row)
            addToDoAt(calendar, row);
        EntryBatch batch;
        addAll<BatchToDo>(batch, {{Day, std::nullopt, {QStringLiteral("one too many"), false, {}}, {}}});
        QCOMPARE(addEntries(calendar.db(), batch, BatchMode::Write).toDos, std::vector{Placement::DayFull});
        QCOMPARE(countOf(calendar, "ToDo"), ToDoRows);
    }

    // A special day is a repeat only when date and name both match. The capacity counts what the
    // batch itself has added so far.
    void specialDaysAreNotRepeatedNorPastTheirCapacity()
    {
        test::TestDatabase calendar;
        EntryBatch batch;
        addAll<BatchSpecialDay>(batch, {{2, 29, QStringLiteral("Leap day"), {}}, {2, 29, QStringLiteral("Leap day"), {}},
                                        {2, 29, QStringLiteral("Another name, same day"), {}}});
        // The names differ, so none of these is a repeat, although dates recur after 28 steps: i =
        // 0 and i = 28 both fall on 1 January.
        for (int i = 0; i < 49; ++i)
            batch.add(BatchSpecialDay{1, 1 + i % 28, QStringLiteral("Day %1").arg(i), {}});
        const BatchOutcome outcome = addEntries(calendar.db(), batch, BatchMode::Write);

        QCOMPARE(outcome.specialDays[1], Placement::SpecialDayPresent);
        QCOMPARE(outcome.specialDays[2], Placement::Added);
        // The leap day entries add 2, leaving room for 48 of these 49, so the last one, i = 48,
        // finds the table full at 50.
        QCOMPARE(outcome.specialDays.back(), Placement::SpecialDaysFull);
        QCOMPARE(countOf(calendar, "SpecialDays"), 50);
    }

    // The batch holds two good entries beside the bad one, so zero rows in both tables shows that
    // nothing of it stayed.
    void aFailurePartWayLeavesTheFileAsItWas()
    {
        test::TestDatabase calendar;
        EntryBatch batch;
        addAll<BatchAppointment>(batch, {{Day, 0, {QStringLiteral("fine"), 0, false, {}}, {}}});
        // QString(QChar(0)) is a title of one NUL character, not an empty title, and the store
        // refuses it with a StoreError.
        addAll<BatchToDo>(batch, {{Day, std::nullopt, {QStringLiteral("fine"), false, {}}, {}},
                                  {Day, std::nullopt, {QString(QChar(0)), false, {}}, {}}});
        QVERIFY_THROWS_EXCEPTION(StoreError, addEntries(calendar.db(), batch, BatchMode::Write));
        QCOMPARE(countOf(calendar, "Appointments"), 0);
        QCOMPARE(countOf(calendar, "ToDo"), 0);
    }

    // The second entry wants the slot the first one got, so a dry run has to take account of its
    // own placements although no row is stored.
    void aDryRunPlacesLikeAWriteAndWritesNothing()
    {
        test::TestDatabase calendar;
        EntryBatch batch;
        addAll<BatchAppointment>(batch, {{Day, 3, {QStringLiteral("a"), 0, false, {}}, {}},
                                         {Day, 3, {QStringLiteral("b"), 0, false, {}}, {}}});
        addAll<BatchSpecialDay>(batch, {{12, 25, QStringLiteral("Christmas"), {}}});
        int lastProgress = 0;
        const BatchOutcome outcome = addEntries(calendar.db(), batch, BatchMode::DryRun,
                                                [&](int done, int total) {
                                                    // The total covers all kinds of entries: two
                                                    // appointments and one special day. A failed
                                                    // QCOMPARE here leaves only the lambda, but still
                                                    // fails the test.
                                                    QCOMPARE(total, 3);
                                                    lastProgress = done;
                                                });
        QCOMPARE(outcome.appointments, (std::vector{Placement::Added, Placement::SlotTaken}));
        // Entries that were left out count as done too, so the progress ends at the total.
        QCOMPARE(lastProgress, 3);
        QCOMPARE(countOf(calendar, "Appointments"), 0);
        QCOMPARE(countOf(calendar, "SpecialDays"), 0);
    }

    // Far more than the batch holds in memory: it reads back as it was
    // added, every text whole (null and empty apart), and is placed whole.
    void aLargeBatchReadsBackAsItWasAdded()
    {
        std::vector<BatchAppointment> appointments;
        std::vector<BatchToDo> toDos;
        for (int i = 0; i < 3000; ++i) {
            // Twenty entries a day in slots 0 to 19 over 150 days, so no two collide and all can
            // be added: i = 25 goes to slot 5 of the second day.
            const Date day = Day.addDays(i / 20);
            // Cycles through a null text, an empty one and a long one beyond ASCII, the last with
            // a character that takes two UTF-16 units.
            const QString details = i % 3 == 0   ? QString()
                                    : i % 3 == 1 ? QStringLiteral("")
                                                 : QStringLiteral("Größe 🙂 %1 ").arg(i).repeated(20);
            appointments.push_back({day, i % 20, {QStringLiteral("Tür %1").arg(i), i % 5, i % 2 == 0, details},
                                    {QStringLiteral("uid-%1").arg(i), i % 4 == 0 ? QStringLiteral("20270315T090000") : QString()}});
            // A day gets 20 items and has 24 rows, so even those without a row of their own find a
            // place.
            const std::optional<int> row = i % 7 == 0 ? std::nullopt : std::optional<int>(i % 24);
            toDos.push_back({day, row, {QStringLiteral("item %1").arg(i), i % 2 == 1, details}, {}, i % 11 == 0});
        }
        EntryBatch batch;
        addAll(batch, appointments);
        addAll(batch, toDos);

        const std::vector<BatchAppointment> readAppointments = batch.appointments();
        const std::vector<BatchToDo> readToDos = batch.toDos();
        // The sizes are compared first because the loop below uses one index for all four vectors.
        QCOMPARE(readAppointments.size(), appointments.size());
        QCOMPARE(readToDos.size(), toDos.size());
        for (std::size_t i = 0; i < appointments.size(); ++i) {
            const BatchAppointment& a = appointments[i];
            const BatchAppointment& b = readAppointments[i];
            QCOMPARE(b.day, a.day);
            QCOMPARE(b.slot, a.slot);
            QCOMPARE(b.fields.text, a.fields.text);
            QCOMPARE(b.fields.additionalTimePeriods, a.fields.additionalTimePeriods);
            QCOMPARE(b.fields.strikethru, a.fields.strikethru);
            QCOMPARE(b.fields.details, a.fields.details);
            // Qt compares a null and an empty string as equal, so the line above would not notice
            // if one came back as the other.
            QCOMPARE(b.fields.details.isNull(), a.fields.details.isNull());
            QCOMPARE(b.object.uid, a.object.uid);
            QCOMPARE(b.object.recurrenceId.isNull(), a.object.recurrenceId.isNull());
            QCOMPARE(b.object.recurrenceId, a.object.recurrenceId);
            const BatchToDo& c = toDos[i];
            const BatchToDo& d = readToDos[i];
            QCOMPARE(d.day, c.day);
            QCOMPARE(d.row, c.row);
            QCOMPARE(d.fields.text, c.fields.text);
            QCOMPARE(d.fields.completed, c.fields.completed);
            QCOMPARE(d.fields.details, c.fields.details);
            QCOMPARE(d.undated, c.undated);
            // The to-do items were added with an empty object, whose uid has to come back null and
            // not merely empty.
            QVERIFY(d.object.uid.isNull());
        }

        test::TestDatabase calendar;
        // Reading the batch back did not use it up; the same batch is now written to the file.
        const BatchOutcome outcome = addEntries(calendar.db(), batch, BatchMode::Write);
        QCOMPARE(outcome.appointments, std::vector<Placement>(appointments.size(), Placement::Added));
        QCOMPARE(countOf(calendar, "Appointments"), 3000);
        QCOMPARE(countOf(calendar, "ToDo"), 3000);
    }
};

QTEST_GUILESS_MAIN(EntryBatchTest)
#include "tst_entrybatch.moc"
