// The program's own sync, against a real Radicale: the main window on a
// calendar set up for it syncs by itself, off the user-interface thread,
// and a server that hangs or a quit in the middle of a sync costs nothing.
#include "dayview/frmDisplayDay.h"
#include "maintenance/frmSyncConflicts.h"
#include "platform/Services.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "startup/SyncRunner.h"
#include "startup/frmSplash.h"
#include "startup/mdiStart.h"
#include "store/Database.h"
#include "store/Entries.h"
#include "store/SettingsRow.h"
#include "store/SyncRecords.h"
#include "sync/BackgroundSync.h"
#include "sync/CalDavServer.h"
#include "sync/FaultProxy.h"
#include "sync/Phone.h"
#include "sync/SyncCalendar.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qd;
using namespace qd::test;

namespace {

// Short enough for a test: the changes are looked for often, a sync follows
// them soon, the periodic sync waits for the test to ask for it, and a
// request that hangs gives up well within the test.
constexpr sync::SyncTiming QuickTiming{50, 300, 60 * 60 * 1000, 1500};
// A sync every moment, as if five minutes had passed.
constexpr sync::SyncTiming EveryMoment{50, 300, 200, 1500};
// A request that outlasts the quit's wait.
constexpr sync::SyncTiming PatientRequests{50, 300, 60 * 60 * 1000, 60000};
// The longest wait for anything that goes through the real server, ten times the 1500 ms after
// which QuickTiming gives up a request. The waits end as soon as their condition holds.
constexpr int ServerMs = 15000;

// The times carry no zone and no Z, so they are wall-clock times: "20270302T090000" is nine in the
// morning wherever the test runs. The values go in unescaped, so a summary with a comma or a line
// break would need escaping by the caller.
QByteArray phoneEvent(const QByteArray& uid, const QByteArray& start, const QByteArray& end, const QByteArray& summary)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid
           + "\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:" + start + "\r\nDTEND:" + end + "\r\nSUMMARY:" + summary
           + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

QStringList shownAppointments(dayview::frmDisplayDay& day)
{
    QStringList shown;
    for (const ClickableLabel* label : day.lblAppt)
        if (!label->text().isEmpty())
            shown << label->text();
    return shown;
}

// The phone renames and removes by UID, and a test knows an entry it made here only by its title.
// The first match wins, so titles must differ within a test; an unknown title gives an empty
// string.
QString uidOf(Phone& phone, const QString& title)
{
    for (const QString& line : phone.list())
        if (line.section(u'\t', 1) == title)
            return line.section(u'\t', 0, 0);
    return {};
}

maintenance::frmSyncConflicts* conflictsWindow()
{
    // A closed window counts as none even while its object still exists, which lets a test check
    // that it did not come back. The cast rests on the object name alone.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"frmSyncConflicts" && top->isVisible())
            return static_cast<maintenance::frmSyncConflicts*>(top);
    return nullptr;
}

}  // namespace

class tst_ProgramSync : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aChangeOnThePhoneAppearsInTheShownDay();
    void anEditHereReachesTheServerOnceTheEditsPause();
    void aChangeUnderAnOpenEditorIsDrawnOnceItCloses();
    void aConflictIsListedOnce();
    void aHangingServerLeavesTheDayAnswering();
    void aQuitDuringASyncLosesNothing_data();
    void aQuitDuringASyncLosesNothing();
    void aDayOfFailuresIsToldOnce();
    void aCalendarWithoutASyncStartsNone();
    void aNewSetUpIsFollowedAtOnce();
    void anotherCalendarFollowsItsOwnSetUp();

private:
    // The main window on `calendar`, which the program syncs with `password`.
    startup::mdiStart* openProgram(SyncCalendar& calendar);
    // Needs an open main window; neither the window nor the runner found in it is checked for
    // null.
    startup::SyncRunner& runner() { return *main_->findChild<startup::SyncRunner*>(); }
    void useTiming(sync::SyncTiming timing);
    void usePasswordCommand(SyncCalendar& calendar);

    std::unique_ptr<TestServices> services_;
    std::unique_ptr<CalDavServer> server_;
    // The installed services hold this as a plain pointer, so it has to outlive the main window
    // that syncs through it.
    std::unique_ptr<sync::BackgroundSyncs> syncs_;
    // Turns null once the window is deleted, and that is what the tests wait for after closing it.
    QPointer<startup::mdiStart> main_;
};

void tst_ProgramSync::init()
{
    services_ = std::make_unique<TestServices>();
    services_->clock.time = Date::fromYmdHms(2027, 3, 2, 8, 0, 0);
    useTiming(QuickTiming);
    server_ = std::make_unique<CalDavServer>(CalDavServer::Kind::Radicale);
    // When the server does not start, the test function is not run, but cleanup() still is.
    QVERIFY2(server_->start(), qPrintable(server_->error()));
}

void tst_ProgramSync::cleanup()
{
    if (main_)
        main_->closeWithoutAsking();
    // Closing does not delete the window at once; this wait runs the event loop until it is gone.
    // Only then may the server, the syncs and the services go, in that order, since the window
    // uses them.
    QTRY_VERIFY(!main_);
    server_.reset();
    syncs_.reset();
    services_.reset();
}

// Call this before openProgram(): it destroys the BackgroundSyncs of the previous timing, which an
// open window could still be using. The other services stay as they are, as the installed set is
// copied and one member replaced.
void tst_ProgramSync::useTiming(sync::SyncTiming timing)
{
    syncs_ = std::make_unique<sync::BackgroundSyncs>(timing);
    platform::Services withSync = platform::services();
    withSync.syncs = syncs_.get();
    platform::install(withSync);
}

// The program reads the password as a script would give it.
void tst_ProgramSync::usePasswordCommand(SyncCalendar& calendar)
{
    // A calendar without a set-up is left without one, so openProgram() also serves the tests that
    // start with no sync.
    if (std::optional<store::SyncSetup> setup = store::readSyncSetup(calendar.db())) {
        setup->passwordSource = store::PasswordSource::Command;
        setup->passwordCommand = QStringLiteral("printf %1").arg(server_->password());
        store::writeSyncSetup(calendar.db(), *setup);
    }
}

startup::mdiStart* tst_ProgramSync::openProgram(SyncCalendar& calendar)
{
    usePasswordCommand(calendar);
    vars().DatabasePath = calendar.file().path();
    vars().DisplayDate = March(2);
    // The window opens the file a second time, so a test can read or change the same calendar
    // through `calendar` while the program runs.
    main_ = startup::mdiStart::open(store::Database::open(calendar.file().path()));
    return main_;
}

void tst_ProgramSync::aChangeOnThePhoneAppearsInTheShownDay()
{
    // With the timing from init() the periodic sync is an hour away, and nothing local changes
    // here to start one sooner.
    useTiming(EveryMoment);
    SyncCalendar here(*server_);
    openProgram(here);
    // The first sync has to be over with nothing pulled before the event exists; the event can
    // then only come in through a later sync.
    QTRY_VERIFY_WITH_TIMEOUT(runner().lastResult().contains(u"pulled 0"), ServerMs);

    Phone phone(*server_);
    QVERIFY(phone.put(phoneEvent("walk@phone", "20270302T090000", "20270302T100000", "Walk")));
    QTRY_VERIFY_WITH_TIMEOUT(shownAppointments(*main_->dayView()).contains(QStringLiteral("Walk")), ServerMs);
    QVERIFY2(main_->dayView()->lblNow->toolTip().contains(u"pulled 1"), qPrintable(main_->dayView()->lblNow->toolTip()));
}

void tst_ProgramSync::anEditHereReachesTheServerOnceTheEditsPause()
{
    SyncCalendar here(*server_);
    openProgram(here);
    // The sync at start must end before the spy is set, or it would be counted with the one the
    // edits cause.
    QTRY_VERIFY_WITH_TIMEOUT(!runner().lastResult().isEmpty(), ServerMs);
    QSignalSpy syncs(&runner(), &startup::SyncRunner::resultShown);

    // The ten edits follow one another without a wait between them, so they fall within one pause.
    for (int slot = 0; slot < 10; ++slot)
        main_->dayView()->day().addAppointment(slot, {QStringLiteral("Edit %1").arg(slot), 0, false, {}});
    QTRY_VERIFY_WITH_TIMEOUT(runner().lastResult().contains(u"pushed 10"), ServerMs);
    // One result for ten edits shows that they went up together, not in a sync apiece.
    QCOMPARE(syncs.count(), 1);
    QCOMPARE(Phone(*server_).titles().size(), 10);
}

void tst_ProgramSync::aChangeUnderAnOpenEditorIsDrawnOnceItCloses()
{
    useTiming(EveryMoment);
    SyncCalendar here(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    openProgram(here);
    Phone phone(*server_);
    // The entry has to be on the server before the handler below can look up its UID.
    QTRY_COMPARE_WITH_TIMEOUT(phone.titles(), QStringList{QStringLiteral("Dentist")}, ServerMs);

    // Stands in for the user while the editor is open, so it must be queued before the request
    // that opens the editor.
    services_->modal.handlers.push_back([&](QWidget& editor) {
        QVERIFY(phone.rename(uidOf(phone, QStringLiteral("Dentist")), QStringLiteral("Dentist, room 4")));
        // This reads the file, not the window: the sync has stored the new title although the day
        // on screen still shows the old one.
        QTRY_COMPARE_WITH_TIMEOUT(here.appointments(), QStringList{QStringLiteral("3/2/2027 9:00a Dentist, room 4")}, ServerMs);
        // The editor's day stays as the editor read it.
        QVERIFY(shownAppointments(*main_->dayView()).contains(QStringLiteral("Dentist")));
        editor.close();
    });
    emit main_->dayView()->appointmentRequested(6);
    // The list is searched for a whole label, so the old "Dentist" does not pass for the new
    // title, nor the new one for the old in the check above.
    QTRY_VERIFY(shownAppointments(*main_->dayView()).contains(QStringLiteral("Dentist, room 4")));
}

void tst_ProgramSync::aConflictIsListedOnce()
{
    SyncCalendar here(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    // Both sides must agree on the entry first, so that the two renames that follow are changes to
    // the same synced object.
    QVERIFY(here.sync().completed());
    Phone phone(*server_);
    QVERIFY(phone.rename(uidOf(phone, QStringLiteral("Dentist")), QStringLiteral("Dentist, room 4")));
    // Stored in the file but not synced, so the program's first sync finds the title changed on
    // both sides.
    here.renameAppointment(March(2), 6, QStringLiteral("Dentist at nine"));

    openProgram(here);
    QTRY_VERIFY_WITH_TIMEOUT(conflictsWindow(), ServerMs);
    QVERIFY2(conflictsWindow()->txtConflicts->toPlainText().contains(u"Dentist"),
             qPrintable(conflictsWindow()->txtConflicts->toPlainText()));
    QCOMPARE(runner().conflicts().size(), 1);
    conflictsWindow()->close();

    // Set before the sync is asked for, so that its result cannot be missed. The second sync must
    // neither open the window again nor list the conflict twice.
    QSignalSpy results(&runner(), &startup::SyncRunner::resultShown);
    runner().syncNow();
    QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), ServerMs);
    QVERIFY(!conflictsWindow());
    QCOMPARE(runner().conflicts().size(), 1);
}

void tst_ProgramSync::aHangingServerLeavesTheDayAnswering()
{
    FaultProxy proxy(server_->port());
    QUrl proxied = server_->calendarUrl();
    proxied.setPort(proxy.port());
    SyncCalendar here(*server_, proxied);
    // No verb and no marker: every request is held for 60 s, far past the 1500 ms after which the
    // program gives up.
    proxy.setFault(FaultProxy::Fault::Delay, {}, {}, 60000);
    openProgram(here);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.hits() > 0, ServerMs);

    // The first sync waits on the server; the day view goes on.
    main_->dayView()->showDate(March(3));
    QCOMPARE(main_->dayView()->shownDate(), March(3));
    // Still no result, so the day was changed while the sync was waiting and not after it had
    // failed.
    QVERIFY(runner().lastResult().isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(runner().lastResult().contains(u"failed"), ServerMs);
    QVERIFY(main_->dayView()->lblNow->toolTip().contains(u"failed"));
    // One failed sync shows in the tool tip and raises no message box.
    QVERIFY(services_->dialogs.messages.empty());
}

void tst_ProgramSync::aQuitDuringASyncLosesNothing_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("one write") << 1;
    // Some of them still wait for a connection when the quit comes.
    QTest::newRow("more writes than go at once") << 8;
}

void tst_ProgramSync::aQuitDuringASyncLosesNothing()
{
    QFETCH(int, entries);
    // With the short time-out the writes would fail by themselves; here they are still pending
    // when the window closes.
    useTiming(PatientRequests);
    FaultProxy proxy(server_->port());
    QUrl proxied = server_->calendarUrl();
    proxied.setPort(proxy.port());
    SyncCalendar here(*server_, proxied);
    openProgram(here);
    // The fault is set only after the first sync, so that it meets the writes of the new entries
    // and nothing before them.
    QTRY_VERIFY_WITH_TIMEOUT(!runner().lastResult().isEmpty(), ServerMs);

    // A delayed request is still forwarded, so the server can store an object whose answer the
    // program does not live to hear. The next sync has to cope with that without doubling the
    // entry.
    proxy.setFault(FaultProxy::Fault::Delay, "PUT", {}, 60000);
    QStringList expected;
    QStringList titles;
    for (int i = 0; i < entries; ++i) {
        const QString title = QStringLiteral("Dentist %1").arg(i + 1);
        // Two slots make an hour, and slot 4 is 8:00a. For i = 4 that is slot 12, and the text
        // below gives (7 + 4) % 12 + 1 = 12 with "p", so 12:00p; for i = 7 it is 3:00p.
        main_->dayView()->day().addAppointment(4 + 2 * i, {title, 0, false, {}});
        expected << QStringLiteral("3/2/2027 %1:00%2 %3").arg((7 + i) % 12 + 1).arg(8 + i < 12 ? QStringLiteral("a") : QStringLiteral("p")).arg(title);
        titles << title;
    }
    QTRY_VERIFY_WITH_TIMEOUT(proxy.hits() > 0, ServerMs);
    main_->closeWithoutAsking();   // the quit waits a little, then leaves the sync
    QTRY_VERIFY(!main_);
    // The entries are in the file whether or not their writes were answered.
    QCOMPARE(here.appointments(), expected);

    proxy.clear();
    openProgram(here);
    // titles() comes sorted, and "Dentist 1" to "Dentist 8" were made in that order, so the lists
    // compare directly. An entry stored twice would add a line and fail.
    QTRY_COMPARE_WITH_TIMEOUT(Phone(*server_).titles(), titles, ServerMs);
    QTRY_VERIFY_WITH_TIMEOUT(runner().lastResult().contains(u"refused 0") && !runner().lastResult().contains(u"failed"), ServerMs);
    QCOMPARE(here.appointments(), expected);
}

void tst_ProgramSync::aDayOfFailuresIsToldOnce()
{
    SyncCalendar here(*server_);
    openProgram(here);
    QTRY_VERIFY_WITH_TIMEOUT(!runner().lastResult().isEmpty(), ServerMs);
    // Stopped after one good sync, so that the failures have a last success to be measured from.
    server_->stop();
    QSignalSpy results(&runner(), &startup::SyncRunner::resultShown);

    runner().syncNow();
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, ServerMs);
    QVERIFY(services_->dialogs.messages.empty());
    // Moves the test's clock only; no real time passes.
    services_->clock.time = services_->clock.time.addDays(1);
    // `retry` is the number of results so far, 2 and then 3. Both failures come after the day has
    // passed, yet one message in all is expected.
    for (int retry = 2; retry <= 3; ++retry) {
        runner().syncNow();
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), retry, ServerMs);
    }
    QCOMPARE(services_->dialogs.messages.size(), std::size_t(1));
    QVERIFY(services_->dialogs.messages.front().text.contains(u"has not synced with its server for a day"));
}

void tst_ProgramSync::aCalendarWithoutASyncStartsNone()
{
    TestDatabase file;
    vars().DatabasePath = file.path();
    main_ = startup::mdiStart::open(store::Database::open(file.path()));
    // Holds right after opening, with no wait: without a set-up in the file there is no sync to
    // start.
    QVERIFY(!runner().syncs());
    QVERIFY(!main_->dayView()->lblNow->toolTip().contains(u"Last sync"));
}

void tst_ProgramSync::aNewSetUpIsFollowedAtOnce()
{
    SyncCalendar here(*server_);
    // The constructor has just written a set-up; this takes it out again, which leaves a calendar
    // that does not sync.
    store::forgetSync(here.db());
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    openProgram(here);
    QVERIFY(!runner().syncs());

    SyncCalendar setUp(*server_);   // the set-up window's writing, on a calendar of its own
    store::SyncSetup setup = *store::readSyncSetup(setUp.db());
    // openProgram() found no set-up to give a password command to, so it is filled in here.
    setup.passwordSource = store::PasswordSource::Command;
    setup.passwordCommand = QStringLiteral("printf %1").arg(server_->password());
    store::writeSyncSetup(here.db(), setup);
    // The set-up was written through the test's own connection; this call makes the running
    // program take it up. The entry made before there was a sync must then go up too.
    runner().followSetUp();
    QVERIFY(runner().syncs());
    QTRY_VERIFY_WITH_TIMEOUT(runner().lastResult().contains(u"pushed 1"), ServerMs);
    QCOMPARE(Phone(*server_).titles(), QStringList{QStringLiteral("Dentist")});

    // The way back: with the set-up gone the program must stop syncing and drop the last result
    // from the tool tip.
    store::forgetSync(here.db());
    runner().followSetUp();
    QVERIFY(!runner().syncs());
    QVERIFY(!main_->dayView()->lblNow->toolTip().contains(u"Last sync"));
}

void tst_ProgramSync::anotherCalendarFollowsItsOwnSetUp()
{
    SyncCalendar first(*server_);
    QVERIFY(server_->addCalendar(QStringLiteral("work")));
    // "../work/" replaces the last folder of the address: /a/b/ becomes /a/work/.
    QUrl work = server_->calendarUrl().resolved(QUrl(QStringLiteral("../work/")));
    SyncCalendar other(*server_, work);
    other.addAppointment(March(2), 6, QStringLiteral("Other file's dentist"));
    store::Settings named = store::readSettings(other.db());
    named.UserName = QStringLiteral("Pat");
    store::writeSettings(other.db(), named);
    openProgram(first);
    QTRY_VERIFY_WITH_TIMEOUT(runner().lastResult().contains(u"pushed 0"), ServerMs);
    // The second window is opened by the start-up and not by openProgram(), so the password
    // command has to be in the file beforehand.
    usePasswordCommand(other);
    QPointer<startup::mdiStart> firstWindow = main_;
    main_->closeWithoutAsking();
    QTRY_VERIFY(!firstWindow);
    main_.clear();

    // The file window's switch: the start-up runs on the other calendar.
    startup::frmSplash::open(other.file().path());
    QTRY_VERIFY_WITH_TIMEOUT(startup::mdiStart::instance(), ServerMs);
    // From here runner() and cleanup() act on the new window.
    main_ = startup::mdiStart::instance();
    QTRY_VERIFY_WITH_TIMEOUT(runner().lastResult().contains(u"pushed 1"), ServerMs);
    // The other calendar's entry went up from its own file; the first must not have received it.
    QCOMPARE(first.appointments(), QStringList{});
    main_->closeWithoutAsking();   // before the calendars' folders go
    QTRY_VERIFY(!main_);
}

QTEST_MAIN(tst_ProgramSync)
#include "tst_programsync.moc"
