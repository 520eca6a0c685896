// quillday-sync as a user runs it: setup finds the calendar from the
// server's address, keeps the way to the password (never the password) in
// the calendar file, and refuses what it cannot trust; now syncs and
// reports; status tells the set-up and the last result. A sync killed at
// any moment is resumed by the next.
#include "sync/CalDavServer.h"
#include "sync/FaultProxy.h"
#include "sync/Phone.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "sync/SyncCalendar.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace qd;
using namespace qd::test;

// Runs the built quillday-sync program as a child process and judges it by exit code, standard
// output and standard error. A test prepares a calendar file, and in most cases a real CalDAV
// server, then closes the file so that the child opens it on its own. Setup has to succeed before
// now can sync, and status shows what setup and now left in the file. What reached the server is
// read back through Phone, not taken from the tool's report. The tests fix the exit codes: 0 done,
// 1 refused or not set up, 2 wrong usage, 3 an object refused by the server.
Q_DECLARE_METATYPE(CalDavServer::Kind)

namespace {

// What one run left behind. The tests expect exit codes from 0 to 3, so -1 cannot pass for a
// result of the tool.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks this thread until the child ends, so nothing in this process can serve the child
// meanwhile; a test with a FaultProxy needs quilldaySyncServing instead. The environment given
// here is the child's alone.
Run quilldaySync(const QStringList& arguments, const QByteArray& input = {}, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLDAY_SYNC_TOOL), arguments);
    process.write(input);
    // Closing the channel gives the child an end of file after the input, so a read from standard
    // input ends instead of waiting for more.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        process.kill();
    // QProcess::exitCode() means something only after a normal exit, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The same, while this process's event loop runs, for a server behind the
// test's own proxy.
Run quilldaySyncServing(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLDAY_SYNC_TOOL), arguments);
    process.closeWriteChannel();
    QDeadlineTimer deadline(60000);
    // qWait handles events between two looks at the process, which lets the proxy accept and
    // forward the child's connections. A blocking waitForFinished here would have the child wait
    // for the proxy and the proxy for the child.
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    // The child is awaited after the kill so that exitStatus() already tells of the crash when the
    // result is built, and the run counts as -1.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Gives a failed check the whole run to print, since the reason is often in the stream the check
// did not look at.
QString describe(const Run& run) { return QStringLiteral("exit %1\n%2\n%3").arg(run.exitCode).arg(run.out, run.err); }

}  // namespace

class tst_SyncCommand : public QObject {
    Q_OBJECT

private slots:
    void setupFindsTheCalendarAndNowSyncs_data();
    void setupFindsTheCalendarAndNowSyncs();
    void severalCalendarsAreListedToChooseFrom();
    void aRefusedPasswordIsSaid();
    void withoutAKeyringSetupSaysWhatToDo();
    void anUnverifiedCertificateIsRefusedUnlessPinned();
    void aKilledSyncIsResumed_data();
    void aKilledSyncIsResumed();
    void aPasswordNeverCrossesTheNetworkUnencrypted();
    void aRefusedObjectIsNamedWithItsOwnExitStatus();
    void usageErrors();
};

// The address as a user may give it: the server's, one of its pages that is
// no calendar (found through /.well-known/caldav), or the calendar's own.
enum class Address { Server, ElsewhereOnTheServer, Calendar };
// QTest::addColumn and QFETCH carry values in a QVariant, which needs the enum known as a
// metatype.
Q_DECLARE_METATYPE(Address)

void tst_SyncCommand::setupFindsTheCalendarAndNowSyncs_data()
{
    QTest::addColumn<CalDavServer::Kind>("server");
    QTest::addColumn<Address>("address");
    for (CalDavServer::Kind kind : {CalDavServer::Kind::Radicale, CalDavServer::Kind::Xandikos}) {
        const QByteArray name = kind == CalDavServer::Kind::Radicale ? "Radicale" : "Xandikos";
        QTest::newRow(name + ": server") << kind << Address::Server;
        QTest::newRow(name + ": elsewhere on the server") << kind << Address::ElsewhereOnTheServer;
        QTest::newRow(name + ": calendar") << kind << Address::Calendar;
    }
}

// Follows one calendar file from setup through status and now to a second status. The appointment
// is in the file before setup runs, so the first status must already count it as waiting, and the
// first sync must push it.
void tst_SyncCommand::setupFindsTheCalendarAndNowSyncs()
{
    QFETCH(CalDavServer::Kind, server);
    QFETCH(Address, address);
    CalDavServer dav(server);
    QVERIFY2(dav.start(), qPrintable(dav.error()));
    TestDatabase file;
    const QString password = dav.password() + QStringLiteral("-kept-out-of-the-file");
    // The third form starts with a slash, so resolved() replaces the whole path of the root and
    // keeps the scheme, host and port.
    const QUrl url = address == Address::Server     ? dav.root()
                     : address == Address::Calendar ? dav.calendarUrl()
                                                    : dav.root().resolved(QUrl(QStringLiteral("/no/calendar/here/")));
    QStringList setup{QStringLiteral("setup"), file.path(), url.toString()};
    // A server without a user name is set up without credentials. Where there is one, the password
    // command is a cat of a file, and the quotes keep a folder name with spaces in one piece. The
    // QFile goes out of scope at the end of this block, which writes the password to disk before
    // setup runs the command.
    if (!dav.user().isEmpty()) {
        QFile passwordFile(file.folder() + QStringLiteral("/password"));
        QVERIFY(passwordFile.open(QIODevice::WriteOnly));
        passwordFile.write(dav.password().toUtf8() + "\n");
        setup << QStringLiteral("--user") << dav.user() << QStringLiteral("--password-command")
              << QStringLiteral("cat '%1'").arg(passwordFile.fileName());
    }
    store::Recordset<store::Appointment> day(file.db(), store::queries::appointmentsOnDay(March(2)));
    store::addAppointment(day, March(2), 6, {QStringLiteral("Dentist"), 0, false, {}});
    file.close();

    const Run done = quilldaySync(setup);
    QVERIFY2(done.exitCode == 0, qPrintable(describe(done)));
    // The printed address must be the calendar's own whichever form was given, which shows that
    // the tool resolved it and did not echo its argument.
    QVERIFY2(done.out.contains(dav.calendarUrl().toString()), qPrintable(done.out));

    const Run before = quilldaySync({QStringLiteral("status"), file.path()});
    QCOMPARE(before.exitCode, 0);
    QVERIFY2(before.out.contains(QStringLiteral("Calendar: ")) && before.out.contains(QStringLiteral("Last sync: never"))
                 && before.out.contains(QStringLiteral("Waiting to be pushed: 1")),
             qPrintable(before.out));

    const Run synced = quilldaySync({QStringLiteral("now"), file.path()});
    QVERIFY2(synced.exitCode == 0, qPrintable(describe(synced)));
    // The five counts are compared as one block from the start of the output, so their order and
    // wording are fixed too. Nothing was on the server, hence one push and no pull or pairing.
    QVERIFY2(synced.out.startsWith(QStringLiteral("Pulled: 0\nPushed: 1\nPaired: 0\nConflicts kept: 0\nRefused: 0\n")), qPrintable(synced.out));
    QCOMPARE(Phone(dav).titles(), (QStringList{QStringLiteral("Dentist")}));

    // Status runs as a new process, so the time and the counts it shows must have been stored in
    // the file by the sync.
    const Run after = quilldaySync({QStringLiteral("status"), file.path()});
    QVERIFY2(!after.out.contains(QStringLiteral("Last sync: never")) && after.out.contains(QStringLiteral("Waiting to be pushed: 0"))
                 && after.out.contains(QStringLiteral("Last result: pulled 0, pushed 1")),
             qPrintable(after.out));

    QFile calendar(file.path());
    QVERIFY(calendar.open(QIODevice::ReadOnly));
    QVERIFY(!calendar.readAll().contains(password.toUtf8()));
}

void tst_SyncCommand::severalCalendarsAreListedToChooseFrom()
{
    // The server's root now leads to two calendars, the one it starts with and work. Setup must
    // not pick one by itself: it ends with 1 and names both, along with the option that settles
    // the choice.
    CalDavServer dav(CalDavServer::Kind::Radicale);
    QVERIFY2(dav.start(), qPrintable(dav.error()));
    QVERIFY(dav.addCalendar(QStringLiteral("work")));
    TestDatabase file;
    file.close();
    const QStringList setup{QStringLiteral("setup"), file.path(), dav.root().toString(), QStringLiteral("--user"), dav.user(),
                            QStringLiteral("--password-command"), QStringLiteral("echo secret")};
    const Run asks = quilldaySync(setup);
    QCOMPARE(asks.exitCode, 1);
    QVERIFY2(asks.err.contains(QStringLiteral("--calendar NAME")) && asks.err.contains(QStringLiteral("/alice/work/"))
                 && asks.err.contains(QStringLiteral("/alice/calendar/")),
             qPrintable(asks.err));
    // The same arguments with the option added must succeed, so the first attempt may leave
    // nothing in the file that hinders a second one.
    const Run chosen = quilldaySync(setup + QStringList{QStringLiteral("--calendar"), QStringLiteral("work")});
    QVERIFY2(chosen.exitCode == 0, qPrintable(describe(chosen)));
    QVERIFY(chosen.out.contains(QStringLiteral("/alice/work/")));
}

void tst_SyncCommand::aRefusedPasswordIsSaid()
{
    CalDavServer dav(CalDavServer::Kind::Radicale);
    QVERIFY2(dav.start(), qPrintable(dav.error()));
    TestDatabase file;
    file.close();
    const Run refused = quilldaySync({QStringLiteral("setup"), file.path(), dav.calendarUrl().toString(), QStringLiteral("--user"),
                                      dav.user(), QStringLiteral("--password-command"), QStringLiteral("echo wrong")});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("refused the user name or password")), qPrintable(refused.err));
    // Setup has to try the login before it stores anything. A status that still says not set up
    // shows that the failed attempt left no half-made set-up for now to use.
    QVERIFY(quilldaySync({QStringLiteral("status"), file.path()}).out.contains(QStringLiteral("not set up")));
}

void tst_SyncCommand::withoutAKeyringSetupSaysWhatToDo()
{
    CalDavServer dav(CalDavServer::Kind::Radicale);
    QVERIFY2(dav.start(), qPrintable(dav.error()));
    TestDatabase file;
    file.close();
    QProcessEnvironment noKeyring = QProcessEnvironment::systemEnvironment();
    // No bus listens at this path, so a keyring reached over the session bus cannot be had,
    // whatever the computer running the test offers.
    noKeyring.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    // No password command is given, so the password goes in on standard input, ended by a newline
    // as if typed. With nowhere to keep it, setup must refuse and point to the option that needs
    // no keyring.
    const Run refused = quilldaySync({QStringLiteral("setup"), file.path(), dav.calendarUrl().toString(), QStringLiteral("--user"),
                                      dav.user()},
                                     "secret\n", noKeyring);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("--password-command")), qPrintable(refused.err));
    QVERIFY(quilldaySync({QStringLiteral("status"), file.path()}).out.contains(QStringLiteral("not set up")));
}

void tst_SyncCommand::anUnverifiedCertificateIsRefusedUnlessPinned()
{
    // The second argument makes the server answer with a certificate that does not verify.
    CalDavServer dav(CalDavServer::Kind::Radicale, true);
    QVERIFY2(dav.start(), qPrintable(dav.error()));
    TestDatabase file;
    file.close();
    const QStringList setup{QStringLiteral("setup"), file.path(), dav.calendarUrl().toString(), QStringLiteral("--user"), dav.user(),
                            QStringLiteral("--password-command"), QStringLiteral("echo secret")};
    const Run refused = quilldaySync(setup);
    QCOMPARE(refused.exitCode, 1);
    // The message has to carry the fingerprint itself, because that is the value the user compares
    // and then hands to --pin-certificate, as the next run does.
    QVERIFY2(refused.err.contains(QStringLiteral("certificate does not verify")) && refused.err.contains(dav.certificateFingerprint()),
             qPrintable(refused.err));

    const Run pinned = quilldaySync(setup + QStringList{QStringLiteral("--pin-certificate"), dav.certificateFingerprint()});
    QVERIFY2(pinned.exitCode == 0, qPrintable(describe(pinned)));
    // The sync is given no fingerprint, so it succeeds only if setup kept the pin with the
    // calendar.
    const Run synced = quilldaySync({QStringLiteral("now"), file.path()});
    QVERIFY2(synced.exitCode == 0, qPrintable(describe(synced)));
}

void tst_SyncCommand::aKilledSyncIsResumed_data()
{
    QTest::addColumn<CalDavServer::Kind>("server");
    QTest::newRow("Radicale") << CalDavServer::Kind::Radicale;
    QTest::newRow("Xandikos") << CalDavServer::Kind::Xandikos;
}

void tst_SyncCommand::aKilledSyncIsResumed()
{
    QFETCH(CalDavServer::Kind, server);
    CalDavServer dav(server);
    QVERIFY2(dav.start(), qPrintable(dav.error()));
    TestDatabase file;
    constexpr int Entries = 60;
    for (int i = 0; i < Entries; ++i) {
        // Twenty entries go on each of three days, in slots 0 to 19. For i = 45 that is March(3),
        // slot 5, titled Entry 45. The number is padded to two digits so that the order of the
        // titles as text is the order of the numbers.
        store::Recordset<store::Appointment> day(file.db(), store::queries::appointmentsOnDay(March(1 + unsigned(i / 20))));
        store::addAppointment(day, March(1 + unsigned(i / 20)), i % 20, {QStringLiteral("Entry %1").arg(i, 2, 10, QChar(u'0')), 0, false, {}});
    }
    file.close();
    QStringList setup{QStringLiteral("setup"), file.path(), dav.calendarUrl().toString()};
    if (!dav.user().isEmpty())
        setup << QStringLiteral("--user") << dav.user() << QStringLiteral("--password-command") << QStringLiteral("echo ") + dav.password();
    QCOMPARE(quilldaySync(setup).exitCode, 0);

    int killed = 0;
    // The kills come at growing delays to reach different stages of the work. The syncs share one
    // file and one server, so each starts from what the one before it left half done.
    for (int delayMs : {20, 60, 100, 150, 200, 300, 450}) {
        QProcess sync;
        sync.start(QStringLiteral(QUILLDAY_SYNC_TOOL), {QStringLiteral("now"), file.path()});
        // The delay counts from the real start of the process, not from the request to start it.
        QVERIFY(sync.waitForStarted());
        QTest::qWait(delayMs);
        // A sync already over has no process left to kill.
        if (sync.state() == QProcess::Running) {
            ++killed;
            sync.kill();
        }
        // The process must be gone before the next one opens the same file.
        sync.waitForFinished();
    }
    // Without one real kill the rest would pass without having tested a resumed sync.
    QVERIFY2(killed > 0, "every sync was over before its kill");
    const Run resumed = quilldaySync({QStringLiteral("now"), file.path()});
    QVERIFY2(resumed.exitCode == 0, qPrintable(describe(resumed)));
    // An entry that reached the server just before a kill must be recognised as the same entry.
    // Taken for a foreign change, it would show up here as a conflict.
    QVERIFY2(resumed.out.contains(QStringLiteral("Conflicts kept: 0")), qPrintable(resumed.out));

    QStringList expected;
    for (int i = 0; i < Entries; ++i)
        expected << QStringLiteral("Entry %1").arg(i, 2, 10, QChar(u'0'));
    // The full list is compared, so an entry sent twice fails the test as surely as a missing one.
    QCOMPARE(Phone(dav).titles(), expected);
    const Run settled = quilldaySync({QStringLiteral("now"), file.path()});
    QVERIFY2(settled.out.startsWith(QStringLiteral("Pulled: 0\nPushed: 0\n")), qPrintable(settled.out));
    // The local side is counted as well: an object pulled back as a new entry would make more than
    // sixty.
    file.reopen();
    QCOMPARE(store::Recordset<store::Appointment>(file.db(), store::queries::appointmentsFromThrough(March(1), March(31))).recordCount(), Entries);
}

// No server is started: the refusal must come from an http address combined with a password, and
// it must leave the file not set up.
void tst_SyncCommand::aPasswordNeverCrossesTheNetworkUnencrypted()
{
    TestDatabase file;
    file.close();
    const Run refused = quilldaySync({QStringLiteral("setup"), file.path(), QStringLiteral("http://calendar.example.com/dav/"),
                                      QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--password-command"),
                                      QStringLiteral("echo secret")});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("not encrypted")), qPrintable(refused.err));
    QVERIFY(quilldaySync({QStringLiteral("status"), file.path()}).out.contains(QStringLiteral("not set up")));
}

void tst_SyncCommand::aRefusedObjectIsNamedWithItsOwnExitStatus()
{
    CalDavServer dav(CalDavServer::Kind::Xandikos);
    QVERIFY2(dav.start(), qPrintable(dav.error()));
    FaultProxy proxy(dav.port());
    proxy.setFault(FaultProxy::Fault::Refuse, "PUT", "Huge plan");
    QUrl calendar = dav.calendarUrl();
    // Only the port changes, so the tool talks to the proxy while Phone below still reaches the
    // server directly.
    calendar.setPort(proxy.port());
    TestDatabase file;
    for (const auto& [slot, title] : {std::pair{6, QStringLiteral("Dentist")}, std::pair{8, QStringLiteral("Huge plan")}}) {
        store::Recordset<store::Appointment> day(file.db(), store::queries::appointmentsOnDay(March(2)));
        store::addAppointment(day, March(2), slot, {title, 0, false, {}});
    }
    file.close();
    const Run setup = quilldaySyncServing({QStringLiteral("setup"), file.path(), calendar.toString()});
    QVERIFY2(setup.exitCode == 0, qPrintable(describe(setup)));
    const Run synced = quilldaySyncServing({QStringLiteral("now"), file.path()});
    // A refused object has a status of its own because the sync itself ran to its end: Dentist
    // arrived, and only Huge plan stayed behind.
    QVERIFY2(synced.exitCode == 3, qPrintable(describe(synced)));
    // Slots are half hours counted from 6:00a, so slot 8 is four hours later, 10:00a.
    QVERIFY2(synced.out.contains(QStringLiteral("Refused by the server:\n  \"Huge plan\" on 3/2/2027 10:00a")), qPrintable(synced.out));
    QCOMPARE(Phone(dav).titles(), (QStringList{QStringLiteral("Dentist")}));
}

void tst_SyncCommand::usageErrors()
{
    // In turn: no command, a command without its file, an unknown command, and an option that now
    // does not take.
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("now")},
                                         QStringList{QStringLiteral("sync"), QStringLiteral("a.mdb")},
                                         QStringList{QStringLiteral("now"), QStringLiteral("a.mdb"), QStringLiteral("--user"), QStringLiteral("x")}}) {
        const Run run = quilldaySync(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("Usage:")));
    }
    TestDatabase file;
    file.close();
    // The arguments are right here and the file is what lacks something, so the status is 1 and
    // not the 2 of a usage error.
    const Run notSetUp = quilldaySync({QStringLiteral("now"), file.path()});
    QCOMPARE(notSetUp.exitCode, 1);
    QVERIFY2(notSetUp.err.contains(QStringLiteral("not set up")), qPrintable(notSetUp.err));
}

QTEST_GUILESS_MAIN(tst_SyncCommand)
#include "tst_synccommand.moc"
