// The model of the shown day without its view: rows drawn from what the file
// holds, every write redrawing them and telling whoever draws them, and a
// refused write leaving the rows as stored.
#include "dayview/DayModel.h"
#include "store/StoreError.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

using namespace qd;
using namespace qd::dayview;

namespace {

const Date Day = Date::fromYmd(2026, 12, 14);

QString grid(const DayModel& model)
{
    QString shown;
    for (const store::SlotRow& row : model.rows().slotRows)
        shown += row.text.isEmpty() ? u'.' : row.text == store::ContinuationMark ? u'v' : u'T';
    return shown;
}

}  // namespace

class DayModelTest : public QObject {
    Q_OBJECT
private slots:
    void writesRedrawTheRows();
    void addedEntryIsDrawnInTimeOrder();
    void refusedWriteLeavesTheRows();
};

void DayModelTest::writesRedrawTheRows()
{
    test::TestDatabase file;
    DayModel model;
    model.read(file.db(), Day);
    QSignalSpy changed(&model, &DayModel::rowsChanged);
    QCOMPARE(model.slotTime(1), QStringLiteral("6:30a"));

    model.addAppointment(4, {QStringLiteral("Dentist"), 2, false, QStringLiteral("Bring card")});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(grid(model).left(8), QStringLiteral("....Tvv."));
    QVERIFY(model.slotRow(4).details);

    model.changeAppointment(4, {QStringLiteral("Dentist"), 0, true, {}});
    QCOMPARE(grid(model).left(8), QStringLiteral("....T..."));
    QVERIFY(model.slotRow(4).struck);
    QVERIFY(!model.slotRow(4).details);

    model.addToDo(2, {QStringLiteral("Call"), true, {}});
    QCOMPARE(model.toDoRow(2).text, QStringLiteral("Call"));
    QVERIFY(model.toDoRow(2).completed);
    model.deleteToDo(2);
    QVERIFY(model.toDoRow(2).isFree());
    QCOMPARE(changed.count(), 4);

    // What the model drew is what a fresh read of the file draws.
    DayModel again;
    again.read(file.db(), Day);
    QCOMPARE(grid(again), grid(model));
}

// An entry added since the day was read is drawn as a reload would draw
// it: after the earlier span, so its title stands in its own slot.
void DayModelTest::addedEntryIsDrawnInTimeOrder()
{
    test::TestDatabase file;
    DayModel model;
    model.read(file.db(), Day);
    model.addAppointment(12, {QStringLiteral("Lunch"), 0, false, {}});
    model.addAppointment(10, {QStringLiteral("Meeting"), 3, false, {}});
    QCOMPARE(grid(model).mid(10, 4), QStringLiteral("TvTv"));
}

void DayModelTest::refusedWriteLeavesTheRows()
{
    test::TestDatabase file;
    DayModel model;
    model.read(file.db(), Day);
    model.addAppointment(4, {QStringLiteral("Dentist"), 1, false, {}});
    // Another program deletes it after the day was read.
    file.execute(QStringLiteral("DELETE FROM Appointments"));
    QSignalSpy changed(&model, &DayModel::rowsChanged);
    QVERIFY_THROWS_EXCEPTION(store::StoreError, model.changeAppointment(4, {QStringLiteral("Moved"), 0, false, {}}));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.slotRow(4).text, QStringLiteral("Dentist"));
    QVERIFY_THROWS_EXCEPTION(store::StoreError, model.changeAppointment(7, {QStringLiteral("None"), 0, false, {}}));
}

QTEST_GUILESS_MAIN(DayModelTest)
#include "tst_daymodel.moc"
