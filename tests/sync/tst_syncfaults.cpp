// A sync cut short by the network at any request (a connection dropped
// before or after the server acted, a 500 for a write the server stored, an
// answer that comes after the time-out) is resumed by the next one: nothing
// lost, nothing twice, and no conflict made of the sync's own writes. A
// server that refuses one object gets the others. Through a fault-injecting
// proxy in front of Radicale and Xandikos.
#include "store/SyncRecords.h"
#include "sync/CalDavServer.h"
#include "sync/FaultProxy.h"
#include "sync/Phone.h"
#include "sync/SyncCalendar.h"

#include <QTest>

#include <memory>

using namespace qd;
using namespace qd::test;

// Makes the enum storable in a QVariant, which addColumn() and QFETCH need to carry it as test
// data. The macro specialises a Qt template, so it has to stand outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(CalDavServer::Kind)
Q_DECLARE_METATYPE(FaultProxy::Fault)

namespace {

// One half-hour event on 2 March 2027 as the phone would store it. Hour 9 gives UID hour-9@phone,
// title "Hour 9", start 20270302T090000 and end 20270302T093000. The tests rebuild the UID from
// the title, so the two must keep the same number.
QByteArray phoneEvent(int hour)
{
    // The padding keeps the hour at two digits: without it, hour 9 would give the malformed time
    // T90000.
    const QByteArray at = QByteArray("20270302T") + QByteArray::number(hour).rightJustified(2, '0');
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:hour-" + QByteArray::number(hour)
           + "@phone\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:" + at + "0000\r\nDTEND:" + at + "3000\r\nSUMMARY:Hour "
           + QByteArray::number(hour) + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// A request that waits this long for an answer gives up: in the run with a
// fault, where an answer held back must miss it, and in the others, which
// only a machine loaded by other tests slows down.
constexpr int FaultedTimeoutMs = 2000;
constexpr int TimeoutMs = 15000;

// Changes the port alone, so the calendar's path and host stay those of the real server. The Phone
// is built from the server itself instead, which lets a test look at what is stored while a fault
// is set.
QUrl throughProxy(const QUrl& url, const FaultProxy& proxy)
{
    QUrl proxied = url;
    proxied.setPort(proxy.port());
    return proxied;
}

// True when each synced object has an ETag, that is, when no write is still waiting for its answer
// to be recorded. An empty list passes too, so the callers compare the appointments first.
bool allConfirmed(store::Database& db)
{
    const std::vector<store::SyncedObject> objects = store::syncedObjects(db);
    return std::all_of(objects.begin(), objects.end(), [](const store::SyncedObject& object) { return !object.etag.isEmpty(); });
}

}  // namespace

// Each run of a test gets its own server and proxy from init(), so no object, token or fault
// carries over from one data row to the next.
class tst_SyncFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void aCutShortSyncIsResumed_data();
    void aCutShortSyncIsResumed();
    void aLostAnswerThenAnotherEditIsNoConflict_data();
    void aLostAnswerThenAnotherEditIsNoConflict();
    void aLostAnswerThenADeleteLeavesNothing();
    void aRefusedObjectIsNamedAndTheRestGoesOn();
    void aServerWithoutSyncReportsIsListed();
    void aPullCutShortBetweenBatchesResumesWithEachEntryOnce();
    void aDeleteAfterAPullCutShortComesIn();
    void aPushBatchOfMixedWritesKeepsEachAnswerForItsOwn();

private:
    std::unique_ptr<CalDavServer> server_;
    std::unique_ptr<FaultProxy> proxy_;
};

// Global data: Qt Test runs each test function once per row here, multiplied by the function's own
// rows. The 14 rows of aCutShortSyncIsResumed thus make 28 runs.
void tst_SyncFaults::initTestCase_data()
{
    QTest::addColumn<CalDavServer::Kind>("server");
    QTest::newRow("Radicale") << CalDavServer::Kind::Radicale;
    QTest::newRow("Xandikos") << CalDavServer::Kind::Xandikos;
}

// The server has to be running before its port is read for the proxy. If the start fails, QVERIFY2
// returns early, proxy_ stays null and Qt Test skips the test function.
void tst_SyncFaults::init()
{
    QFETCH_GLOBAL(CalDavServer::Kind, server);
    server_ = std::make_unique<CalDavServer>(server);
    QVERIFY2(server_->start(), qPrintable(server_->error()));
    proxy_ = std::make_unique<FaultProxy>(server_->port());
}

// The proxy goes first because it forwards to the server's port.
void tst_SyncFaults::cleanup()
{
    proxy_.reset();
    server_.reset();
}

// Each row names one request of the sync to break, by HTTP verb and by text in its body. The rows
// follow the sync from listing and pulling to writing and deleting, so every row needs a matching
// request in the test's scenario.
void tst_SyncFaults::aCutShortSyncIsResumed_data()
{
    QTest::addColumn<FaultProxy::Fault>("fault");
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QByteArray>("marker");   // only requests whose body holds it
    using Fault = FaultProxy::Fault;
    QTest::newRow("network down") << Fault::DropBeforeForwarding << QByteArray() << QByteArray();
    QTest::newRow("pull: listing dropped") << Fault::DropBeforeForwarding << QByteArray("PROPFIND") << QByteArray();
    QTest::newRow("pull: changes answered 500") << Fault::ServerErrorAfterForwarding << QByteArray("REPORT") << QByteArray();
    // Listing the changes and fetching the objects can both be REPORT requests; the marker picks
    // the one that fetches.
    QTest::newRow("pull: objects too late") << Fault::Delay << QByteArray("REPORT") << QByteArray("calendar-multiget");
    // The faulted sync has two writes to send, the renamed Dentist and the new Swim. Text found in
    // just one of them makes the fault hit that one.
    for (const char* entry : {"room 4", "Swim"}) {
        // The conversion to QByteArray makes this compare the text; two plain char pointers would
        // be compared by address.
        const QByteArray which = QByteArray(entry) == "Swim" ? "new object" : "edit";
        QTest::newRow("push " + which + ": write dropped before the server") << Fault::DropBeforeForwarding << QByteArray("PUT") << QByteArray(entry);
        QTest::newRow("push " + which + ": write stored, answer dropped") << Fault::DropAfterForwarding << QByteArray("PUT") << QByteArray(entry);
        QTest::newRow("push " + which + ": write stored, answered 500") << Fault::ServerErrorAfterForwarding << QByteArray("PUT") << QByteArray(entry);
        QTest::newRow("push " + which + ": write stored, answer too late") << Fault::Delay << QByteArray("PUT") << QByteArray(entry);
    }
    // In both rows the object is already gone from the server when the next sync starts. That sync
    // has to take the missing object as a delete done, not as a failure or a conflict.
    QTest::newRow("push: delete done, answer dropped") << Fault::DropAfterForwarding << QByteArray("DELETE") << QByteArray();
    QTest::newRow("push: delete done, answered 500") << Fault::ServerErrorAfterForwarding << QByteArray("DELETE") << QByteArray();
}

void tst_SyncFaults::aCutShortSyncIsResumed()
{
    QFETCH(FaultProxy::Fault, fault);
    QFETCH(QByteArray, verb);
    QFETCH(QByteArray, marker);
    SyncCalendar here(*server_, throughProxy(server_->calendarUrl(), *proxy_));
    // The second argument counts half hours from 6:00a: 6 is shown as 9:00a, 10 as 11:00a, and 12
    // is noon.
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    here.addAppointment(March(2), 10, QStringLiteral("Lunch"));
    here.addAppointment(March(2), 12, QStringLiteral("Gym"));
    // A full sync without a fault comes first, so that the later rename and delete concern objects
    // the server already holds.
    QVERIFY(here.sync(TimeoutMs).completed());
    Phone phone(*server_);
    // Put straight on the server, this gives the pull something to fetch; without it the row that
    // delays the fetching of objects would have no request to hit.
    QVERIFY(phone.put("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:walk@phone\r\n"
                      "DTSTAMP:20270101T000000Z\r\nDTSTART:20270303T170000\r\nDTEND:20270303T173000\r\nSUMMARY:Walk\r\n"
                      "END:VEVENT\r\nEND:VCALENDAR\r\n"));

    // An edit, a delete and a new entry in one sync give each PUT and DELETE row its request.
    here.renameAppointment(March(2), 6, QStringLiteral("Dentist, room 4"));
    here.deleteAppointment(March(2), 12);
    here.addAppointment(March(4), 2, QStringLiteral("Swim"));
    // The delay is twice the time-out, 4000 ms against 2000 ms, so a delayed answer arrives after
    // the sync has given up on it.
    proxy_->setFault(fault, verb, marker, 2 * FaultedTimeoutMs);
    const sync::SyncReport cut = here.sync(FaultedTimeoutMs);
    QVERIFY2(!cut.completed(), qPrintable(cut.text()));
    // Shows that the fault was really met; a sync that failed for some other reason would
    // otherwise pass as the case under test.
    QVERIFY(proxy_->hits() > 0);

    proxy_->clear();
    const sync::SyncReport resumed = here.sync(TimeoutMs);
    QVERIFY2(resumed.completed(), qPrintable(resumed.failure));
    // In the rows where the write was stored, the server's copy has changed since the last
    // confirmed sync, yet by this sync's own hand. An empty conflict list shows that it was
    // recognised.
    QVERIFY2(resumed.conflicts.isEmpty() && resumed.later.isEmpty(), qPrintable(resumed.text()));
    const QStringList expected{QStringLiteral("3/2/2027 9:00a Dentist, room 4"), QStringLiteral("3/2/2027 11:00a Lunch"),
                               QStringLiteral("3/3/2027 5:00p Walk"), QStringLiteral("3/4/2027 7:00a Swim")};
    QCOMPARE(here.appointments(), expected);
    // The phone's titles are expected in alphabetical order, the appointments above in order of
    // time. Whole lists are compared, so an object stored twice or a Gym left behind would fail
    // here.
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist, room 4"), QStringLiteral("Lunch"), QStringLiteral("Swim"),
                                          QStringLiteral("Walk")}));
    QVERIFY(allConfirmed(here.db()));

    // One more sync with nothing to do shows that the resumed one recorded its results: a write
    // left unconfirmed or an old token would show up as something pushed or pulled again.
    const sync::SyncReport settled = here.sync(TimeoutMs);
    QVERIFY(settled.completed());
    QCOMPARE(settled.pulled, 0);
    QCOMPARE(settled.pushed, 0);
    QCOMPARE(here.appointments(), expected);
}

// Both faults act after the server has stored the write, which the test relies on; a fault before
// forwarding would leave the old title there.
void tst_SyncFaults::aLostAnswerThenAnotherEditIsNoConflict_data()
{
    QTest::addColumn<FaultProxy::Fault>("fault");
    QTest::newRow("answer dropped") << FaultProxy::Fault::DropAfterForwarding;
    QTest::newRow("answered 500") << FaultProxy::Fault::ServerErrorAfterForwarding;
}

// The server stored the write; before the next sync the user changes the
// entry again. The server's copy is the sync's own: the new change simply
// goes out.
void tst_SyncFaults::aLostAnswerThenAnotherEditIsNoConflict()
{
    QFETCH(FaultProxy::Fault, fault);
    SyncCalendar here(*server_, throughProxy(server_->calendarUrl(), *proxy_));
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    QVERIFY(here.sync(TimeoutMs).completed());
    here.renameAppointment(March(2), 6, QStringLiteral("Dentist, room 4"));
    proxy_->setFault(fault, "PUT");
    QVERIFY(!here.sync(FaultedTimeoutMs).completed());
    proxy_->clear();
    Phone phone(*server_);
    // Checks the starting point: the server holds the new title although the sync was told nothing
    // of it.
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist, room 4")}));

    here.renameAppointment(March(2), 6, QStringLiteral("Dentist, room 5"));
    const sync::SyncReport resumed = here.sync(TimeoutMs);
    QVERIFY2(resumed.completed() && resumed.conflicts.isEmpty(), qPrintable(resumed.text()));
    // The two edits come to one write: "room 4" is already on the server, and "room 5" replaces
    // it.
    QCOMPARE(resumed.pushed, 1);
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist, room 5")}));
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 9:00a Dentist, room 5")}));
}

// A new entry's object reached the server, its answer did not; the user
// deletes the entry before the next sync: the object goes too, and the
// entry never comes back.
void tst_SyncFaults::aLostAnswerThenADeleteLeavesNothing()
{
    SyncCalendar here(*server_, throughProxy(server_->calendarUrl(), *proxy_));
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    proxy_->setFault(FaultProxy::Fault::DropAfterForwarding, "PUT");
    QVERIFY(!here.sync(FaultedTimeoutMs).completed());
    proxy_->clear();
    Phone phone(*server_);
    // The object is on the server while the calendar has had no confirmation of it. A delete that
    // dropped the entry here without asking the server would leave this object behind.
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist")}));

    here.deleteAppointment(March(2), 6);
    const sync::SyncReport resumed = here.sync(TimeoutMs);
    QVERIFY2(resumed.completed() && resumed.conflicts.isEmpty(), qPrintable(resumed.text()));
    QCOMPARE(phone.titles(), QStringList());
    // A second sync gives a leftover object the chance to be pulled back in as if it were new.
    QVERIFY(here.sync(TimeoutMs).completed());
    QCOMPARE(here.appointments(), QStringList());
}

void tst_SyncFaults::aRefusedObjectIsNamedAndTheRestGoesOn()
{
    SyncCalendar here(*server_, throughProxy(server_->calendarUrl(), *proxy_));
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    // Slot 8 is 10:00a, the time the refusal text must name. The proxy refuses by the title in the
    // body, not by the 4000 characters: the same entry is accepted at the end of the test.
    here.addAppointment(March(2), 8, QStringLiteral("Huge plan"), 0, QString(4000, u'x'));
    here.addAppointment(March(2), 10, QStringLiteral("Lunch"));
    proxy_->setFault(FaultProxy::Fault::Refuse, "PUT", "Huge plan");
    const sync::SyncReport report = here.sync(TimeoutMs);
    // A refused object does not make the sync fail. It is listed in refused and left out of
    // pushed, hence 2 of the 3 entries.
    QVERIFY2(report.completed(), qPrintable(report.failure));
    QCOMPARE(report.pushed, 2);
    QCOMPARE(report.refused.size(), 1);
    QVERIFY2(report.refused.first().contains(QStringLiteral("\"Huge plan\" on 3/2/2027 10:00a")), qPrintable(report.refused.first()));
    QVERIFY(report.refused.first().contains(QStringLiteral("413")));
    Phone phone(*server_);
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist"), QStringLiteral("Lunch")}));

    // Once the server takes it, it goes.
    proxy_->clear();
    const sync::SyncReport later = here.sync(TimeoutMs);
    QVERIFY(later.completed());
    // Just the refused entry goes out; Dentist and Lunch were confirmed by the first sync and are
    // not sent again.
    QCOMPARE(later.pushed, 1);
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist"), QStringLiteral("Huge plan"), QStringLiteral("Lunch")}));
}

// Without RFC 6578 the sync compares the collection's ctag, and lists
// every object's ETag when it changed: what changed is fetched, what the
// listing no longer names is gone.
void tst_SyncFaults::aServerWithoutSyncReportsIsListed()
{
    // Set before the first sync and not cleared, so every sync in this test has to work without
    // the sync report.
    proxy_->setFault(FaultProxy::Fault::HideSyncReport, "PROPFIND");
    SyncCalendar here(*server_, throughProxy(server_->calendarUrl(), *proxy_));
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    here.addAppointment(March(2), 10, QStringLiteral("Lunch"));
    QVERIFY(here.sync(TimeoutMs).completed());
    Phone phone(*server_);
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist"), QStringLiteral("Lunch")}));
    QString dentist;
    QString lunch;
    // Each line holds an object's key, a tab and its title. The conditional picks which variable
    // receives the key, and rename() and remove() take that key below.
    for (const QString& line : phone.list())
        (line.endsWith(QStringLiteral("\tDentist")) ? dentist : lunch) = line.section(u'\t', 0, 0);
    QVERIFY(phone.rename(dentist, QStringLiteral("Dentist, room 4")));
    QVERIFY(phone.remove(lunch));

    const sync::SyncReport report = here.sync(TimeoutMs);
    QVERIFY2(report.completed(), qPrintable(report.failure));
    // A removal counts as pulled as well: one changed object and one that is gone make 2.
    QCOMPARE(report.pulled, 2);
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 9:00a Dentist, room 4")}));
    QVERIFY(proxy_->hits() > 0);
    const sync::SyncReport settled = here.sync(TimeoutMs);
    QVERIFY(settled.completed());
    QCOMPARE(settled.pulled, 0);
    QCOMPARE(settled.pushed, 0);
}

// What the first batches brought stays; the next sync fetches only the rest.
void tst_SyncFaults::aPullCutShortBetweenBatchesResumesWithEachEntryOnce()
{
    Phone phone(*server_);
    QStringList expected;
    for (int hour = 9; hour < 14; ++hour) {
        QVERIFY(phone.put(phoneEvent(hour)));
        // Turns the 24-hour number into the calendar's form: 9 gives "9:00a Hour 9", 12 gives
        // "12:00p Hour 12" and 13 gives "1:00p Hour 13".
        expected << QStringLiteral("3/2/2027 %1:00%2 Hour %3").arg(hour > 12 ? hour - 12 : hour).arg(hour < 12 ? QStringLiteral("a") : QStringLiteral("p")).arg(hour);
    }
    SyncCalendar here(*server_, throughProxy(server_->calendarUrl(), *proxy_));
    // The callback sets the fault while the pull is under way, so the first batch of two is in
    // before the next REPORT is dropped. Set beforehand, the fault would stop the pull before it
    // brought anything.
    const sync::SyncReport cut = here.syncInBatches(2, [&] { proxy_->setFault(FaultProxy::Fault::DropBeforeForwarding, "REPORT"); }, TimeoutMs);
    QVERIFY2(!cut.completed(), qPrintable(cut.text()));
    QCOMPARE(here.appointments().size(), 2);

    proxy_->clear();
    const sync::SyncReport resumed = here.syncInBatches(2, {}, TimeoutMs);
    QVERIFY2(resumed.completed(), qPrintable(resumed.failure));
    // Five events less the two already here leave 3; a pull started from the beginning would count
    // 5.
    QCOMPARE(resumed.pulled, 3);
    QCOMPARE(here.appointments(), expected);
    const sync::SyncReport settled = here.sync(TimeoutMs);
    QVERIFY(settled.completed());
    QCOMPARE(settled.pulled, 0);
    QCOMPARE(settled.pushed, 0);
}

// The objects the first batches brought were made after the token the
// calendar keeps; the phone deletes one before the pull is resumed, and
// the resumed pull takes it away here too.
void tst_SyncFaults::aDeleteAfterAPullCutShortComesIn()
{
    SyncCalendar here(*server_, throughProxy(server_->calendarUrl(), *proxy_));
    // This sync of the empty collection gives the calendar its starting point, so the five events
    // made afterwards reach it as later changes and not as a first full listing.
    QVERIFY(here.sync(TimeoutMs).completed());
    Phone phone(*server_);
    for (int hour = 9; hour < 14; ++hour)
        QVERIFY(phone.put(phoneEvent(hour)));
    const sync::SyncReport cut = here.syncInBatches(2, [&] { proxy_->setFault(FaultProxy::Fault::DropBeforeForwarding, "REPORT"); }, TimeoutMs);
    QVERIFY2(!cut.completed(), qPrintable(cut.text()));
    const QStringList brought = here.appointments();
    QCOMPARE(brought.size(), 2);

    proxy_->clear();
    // Which two events came first is up to the server, so the one to delete is taken from what
    // arrived. "3/2/2027 9:00a Hour 9" gives "Hour 9", and its last word gives the UID
    // hour-9@phone.
    const QString gone = brought.first().section(u' ', 2, -1);   // "Hour 9"
    QVERIFY(phone.remove(QStringLiteral("hour-%1@phone").arg(gone.section(u' ', 1))));
    const sync::SyncReport resumed = here.sync(TimeoutMs);
    QVERIFY2(resumed.completed(), qPrintable(resumed.failure));
    // Five events less the deleted one: the three still missing came in, and the one deleted
    // meanwhile was taken away.
    QCOMPARE(here.appointments().size(), 4);
    QVERIFY2(!here.appointments().join(u'|').contains(gone), qPrintable(here.appointments().join(u'|')));
    QCOMPARE(phone.titles().size(), 4);
}

// One batch holds an edit, a delete, a new object the server refuses and a
// deleted entry that never reached it: each answer is kept for its own
// object, so only the refused one goes again.
void tst_SyncFaults::aPushBatchOfMixedWritesKeepsEachAnswerForItsOwn()
{
    SyncCalendar here(*server_, throughProxy(server_->calendarUrl(), *proxy_));
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    here.addAppointment(March(2), 10, QStringLiteral("Lunch"));
    here.addAppointment(March(2), 12, QStringLiteral("Gym"));
    here.addAppointment(March(3), 8, QStringLiteral("Huge plan"));
    // The refusal leaves "Huge plan" in the calendar but not on the server. Deleting it below
    // makes the entry that never reached the server.
    proxy_->setFault(FaultProxy::Fault::Refuse, "PUT", "Huge plan");
    QVERIFY(here.sync(TimeoutMs).completed());

    here.deleteAppointment(March(3), 8);
    here.renameAppointment(March(2), 6, QStringLiteral("Dentist, room 4"));
    here.deleteAppointment(March(2), 12);
    here.addAppointment(March(4), 2, QStringLiteral("Swim"));
    // Replaces the earlier fault, so now Swim is the one refused.
    proxy_->setFault(FaultProxy::Fault::Refuse, "PUT", "Swim");
    const sync::SyncReport mixed = here.sync(TimeoutMs);
    QVERIFY2(mixed.completed(), qPrintable(mixed.failure));
    // The edit and the delete of Gym count. The delete of "Huge plan" had nothing to remove on the
    // server and adds nothing, and Swim is under refused.
    QCOMPARE(mixed.pushed, 2);
    QCOMPARE(mixed.refused.size(), 1);
    QVERIFY2(mixed.refused.first().contains(QStringLiteral("\"Swim\" on 3/4/2027 7:00a")), qPrintable(mixed.refused.first()));
    Phone phone(*server_);
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist, room 4"), QStringLiteral("Lunch")}));

    proxy_->clear();
    const sync::SyncReport later = here.sync(TimeoutMs);
    QVERIFY2(later.completed() && later.conflicts.isEmpty() && later.later.isEmpty(), qPrintable(later.text()));
    QCOMPARE(later.pushed, 1);
    // The sync's own writes must not come back as changes made by someone else.
    QCOMPARE(later.pulled, 0);
    QCOMPARE(phone.titles(), (QStringList{QStringLiteral("Dentist, room 4"), QStringLiteral("Lunch"), QStringLiteral("Swim")}));
    QCOMPARE(here.appointments(), (QStringList{QStringLiteral("3/2/2027 9:00a Dentist, room 4"), QStringLiteral("3/2/2027 11:00a Lunch"),
                                               QStringLiteral("3/4/2027 7:00a Swim")}));
    QVERIFY(allConfirmed(here.db()));
}

// Runs on a QCoreApplication, since the tests open no window and need no display.
QTEST_GUILESS_MAIN(tst_SyncFaults)
#include "tst_syncfaults.moc"
