// The sync reads the calendar in short reads, a span of days at a time and
// its own records a page at a time: it must see what one read of all of it
// sees, every entry once, on the days where two spans meet too.
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/SyncRecords.h"
#include "store/WriteTransaction.h"
#include "support/TestDatabase.h"
#include "sync/LocalEntries.h"

#include <QTest>

using namespace qd;
using namespace qd::test;

namespace {

QString lineOf(const ics::EntryContent& entry)
{
    return QStringLiteral("%1 %2 %3 %4/%5 %6")
        .arg(int(entry.key.kind))
        .arg(entry.key.date.wholeDay())
        .arg(entry.key.formLocation)
        .arg(entry.key.month)
        .arg(entry.key.day)
        .arg(entry.title);
}

QStringList trackedLines(const sync::LocalScan& scan)
{
    QStringList lines;
    for (const sync::TrackedEntry& entry : scan.tracked)
        lines << entry.synced.uid + u' ' + (entry.now ? lineOf(*entry.now) : QStringLiteral("gone"));
    return lines;
}

QStringList untrackedLines(const sync::LocalScan& scan)
{
    QStringList lines;
    for (const ics::EntryContent& entry : scan.untracked)
        lines << lineOf(entry);
    return lines;
}

}  // namespace

class tst_LocalScan : public QObject {
    Q_OBJECT

private slots:
    void shortReadsSeeWhatOneReadSees();
};

void tst_LocalScan::shortReadsSeeWhatOneReadSees()
{
    TestDatabase file;
    store::SyncSetup setup;
    setup.serverUrl = setup.calendarUrl = QStringLiteral("http://127.0.0.1:1/calendar/");
    store::writeSyncSetup(file.db(), setup);

    // Two appointments and a to-do item a day over 800 days, so that many
    // spans meet on days that hold entries, and more entries synced than
    // one page of the sync's records holds.
    constexpr int Days = 800;
    constexpr int Synced = 1500;
    const Date first = Date::fromYmd(2026, 1, 1);
    {
        store::WriteTransaction transaction(file.db());
        int synced = 0;
        for (int i = 0; i < Days; ++i) {
            const Date day = first.addDays(i);
            store::Recordset<store::Appointment> appointments(file.db(), store::queries::appointmentsOnDay(day));
            store::Recordset<store::ToDoItem> toDos(file.db(), store::queries::toDosOnDay(day));
            for (int slot : {0, 28}) {
                const QString title = QStringLiteral("Appointment %1/%2").arg(i).arg(slot);
                store::addAppointment(appointments, day, slot, {title, 0, false, {}});
                if (synced++ < Synced)
                    store::saveSyncedEntry(file.db(), sync::syncedEntry(QStringLiteral("uid-%1").arg(synced), {},
                                                                          {{store::EntryKind::Appointment, day, slot}, title, {}, 0, false}));
            }
            store::addToDo(toDos, day, 0, {QStringLiteral("To-do %1").arg(i), false, {}});
        }
        transaction.commit();
    }
    store::Recordset<store::SpecialDay> days(file.db(), store::queries::specialDaysInCalendarOrder());
    store::SpecialDay& birthday = days.addNew();
    birthday.Month = 7;
    birthday.Day = 4;
    birthday.Text = QStringLiteral("Sam's birthday");
    days.update();

    const sync::LocalScan pieces = sync::scanCalendar(file.db());
    sync::LocalScan whole;
    {
        store::WriteTransaction transaction(file.db());
        whole = sync::scanCalendarInTransaction(file.db());
    }
    QCOMPARE(pieces.tracked.size(), std::size_t(Synced));
    QCOMPARE(pieces.untracked.size(), std::size_t(Days * 3 - Synced + 1));
    QCOMPARE(trackedLines(pieces), trackedLines(whole));
    QCOMPARE(untrackedLines(pieces), untrackedLines(whole));
    QCOMPARE(pieces.writesSeen, store::localWrites(file.db()));
}

QTEST_GUILESS_MAIN(tst_LocalScan)
#include "tst_localscan.moc"
