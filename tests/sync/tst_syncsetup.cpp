// The sync's set-up window against a real server: the calendars found on
// it, the set-up kept in the file, a sync asked for, and stopping the
// sync, which keeps every entry.
#include "maintenance/SyncControl.h"
#include "maintenance/frmSyncConflicts.h"
#include "maintenance/frmSyncSetup.h"
#include "platform/Services.h"
#include "store/SyncRecords.h"
#include "sync/BackgroundSync.h"
#include "sync/CalDavServer.h"
#include "sync/SyncCalendar.h"
#include "support/TestServices.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace qd;
using namespace qd::test;
using maintenance::frmSyncSetup;

namespace {

// The longest wait for an answer from the server. The waiting checks return as soon as their
// condition holds, so a fast server costs no extra time.
constexpr int ServerMs = 15000;

// Stands in for the program's sync control and counts what the window asks of it. No sync runs
// through it, so a test sees the request by itself. What a test puts in kept is what the window
// gets as the conflicts.
struct RecordingControl final : maintenance::SyncControl {
    int syncs = 0;
    int stops = 0;
    int follows = 0;
    QStringList kept;
    void syncNow() override { ++syncs; }
    QStringList conflicts() const override { return kept; }
    void stop() override { ++stops; }
    void followSetUp() override { ++follows; }
};

// The control Tab leads to from `control`.
QWidget* nextOnTab(QWidget* control)
{
    // The focus chain is a ring through all the window's widgets, including those Tab passes over,
    // so these are skipped by their focus policy. Whether a control is enabled is not looked at,
    // which lets the order be checked while some buttons are still disabled.
    QWidget* next = control->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

}  // namespace

// The tests click through a real window over a test database and then read the store and the
// recording control. window_ is a QPointer: it turns null when the window is destroyed, and that
// is how the tests tell that it has closed.
class tst_SyncSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theCalendarChosenFromTheServersListIsKept();
    void theWindowReadsInTabOrderAndClosesOnEsc();
    void aPasswordIsNeverSentUnencrypted();
    void anAddressWithNoCalendarServerSaysSo();
    void withoutAKeyringTheSetUpIsNotKeptAndTheWindowSaysWhatToDo();
    void theConflictsKeptAreShownAgain();
    void stopSyncingKeepsEveryEntry_data();
    void stopSyncingKeepsEveryEntry();

private:
    frmSyncSetup* openWindow(store::Database& db);

    std::unique_ptr<TestServices> services_;
    sync::BackgroundSyncs syncs_;
    std::unique_ptr<CalDavServer> server_;
    RecordingControl control_;
    QPointer<frmSyncSetup> window_;
};

void tst_SyncSetup::initTestCase()
{
    // No test may reach the desktop's own keyring, nor depend on one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
}

void tst_SyncSetup::init()
{
    services_ = std::make_unique<TestServices>();
    // Taken after TestServices is built, so the copy keeps the test services and changes the syncs
    // alone.
    platform::Services withSync = platform::services();
    withSync.syncs = &syncs_;
    platform::install(withSync);
    // Qt Test uses one object for all tests, so the counts and conflicts of the previous test have
    // to be cleared.
    control_ = {};
    server_ = std::make_unique<CalDavServer>(CalDavServer::Kind::Xandikos);
    QVERIFY2(server_->start(), qPrintable(server_->error()));
}

void tst_SyncSetup::cleanup()
{
    if (window_)
        window_->close();
    // The window is destroyed through the event loop after close(), so this waits for it to be
    // gone before the services it may use are taken down.
    QTRY_VERIFY(!window_);
    server_.reset();
    services_.reset();
}

// The window has no parent and is followed through window_ alone. Opening a second one overwrites
// that pointer, so the first must be closed before.
frmSyncSetup* tst_SyncSetup::openWindow(store::Database& db)
{
    window_ = new frmSyncSetup(db, &control_, nullptr);
    window_->show();
    return window_;
}

void tst_SyncSetup::theCalendarChosenFromTheServersListIsKept()
{
    TestDatabase file;
    frmSyncSetup* window = openWindow(file.db());
    // Without a set-up in the file there is nothing to sync or to stop, so both buttons start out
    // disabled.
    QVERIFY(!window->cmdSyncNow->isEnabled());
    QVERIFY(!window->cmdStop->isEnabled());
    QCOMPARE(window->lblLastSync->text(), QStringLiteral("This calendar does not sync."));

    QTest::keyClicks(window->txtServer, server_->root().toString());
    window->cmdFind->click();
    // The search runs in the background after the click; the list fills when the server has
    // answered.
    QTRY_COMPARE_WITH_TIMEOUT(window->cboCalendar->count(), 1, ServerMs);
    QCOMPARE(window->lblFound->text(), QStringLiteral("The server holds one calendar."));
    window->cmdKeep->click();

    const std::optional<store::SyncSetup> kept = store::readSyncSetup(file.db());
    QVERIFY(kept);
    // Just the path is compared, so a difference in how the host is written does not matter here.
    QCOMPARE(QUrl(kept->calendarUrl).path(), server_->calendarUrl().path());
    QCOMPARE(kept->serverUrl, server_->root().toString());
    // User and password were left empty, so there is no password to look up later.
    QCOMPARE(kept->passwordSource, store::PasswordSource::None);
    // Keeping the set-up has to tell the control once, so that it takes up the new set-up without
    // a restart.
    QCOMPARE(control_.follows, 1);
    QVERIFY(window->cmdSyncNow->isEnabled());
    QCOMPARE(window->lblLastSync->text(), QStringLiteral("Last sync: never"));
    window->cmdSyncNow->click();
    QCOMPARE(control_.syncs, 1);
}

void tst_SyncSetup::theWindowReadsInTabOrderAndClosesOnEsc()
{
    TestDatabase file;
    frmSyncSetup* window = openWindow(file.db());
    // The window opens with the focus in the server field, where the Tab order starts.
    QCOMPARE(window->focusWidget(), window->txtServer);
    const QList<QWidget*> order{window->txtServer,  window->txtUser,    window->txtPassword, window->cmdFind,
                                window->cboCalendar, window->cmdKeep,    window->cmdSyncNow,  window->cmdStop,
                                window->cmdConflicts, window->cmdClose};
    // Ten controls make nine pairs; the step from the last back to the first is not checked.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QCOMPARE(nextOnTab(order[i]), order[i + 1]);
    // Each label and each control that takes the focus needs something for a screen reader to say:
    // its own text, an accessible name, or a label that has it as its buddy. An empty label
    // without a name or a buddy fails.
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(control)) {
            const auto* label = qobject_cast<QLabel*>(control);
            const auto* button = qobject_cast<QPushButton*>(control);
            // A label with a buddy describes the other control, so it does not count as captioned
            // here; the check below accepts it by its buddy.
            const bool captioned = (label && !label->text().isEmpty() && !label->buddy()) || (button && !button->text().isEmpty());
            const bool named = !control->accessibleName().isEmpty();
            const bool hasBuddy = [&] {
                for (const QLabel* caption : window->findChildren<QLabel*>())
                    if (caption->buddy() == control)
                        return true;
                return false;
            }();
            QVERIFY2(captioned || named || hasBuddy || (label && label->buddy()), qPrintable(control->objectName()));
        }
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!window_);
}

void tst_SyncSetup::aPasswordIsNeverSentUnencrypted()
{
    TestDatabase file;
    frmSyncSetup* window = openWindow(file.db());
    window->txtServer->setText(QStringLiteral("http://calendar.example.org/"));
    window->txtUser->setText(QStringLiteral("pat"));
    window->txtPassword->setText(QStringLiteral("secret"));
    window->cmdFind->click();
    // The window must say why it stopped, and the empty list shows that nothing was offered to
    // choose from.
    QTRY_VERIFY_WITH_TIMEOUT(window->lblFound->text().contains(u"is not encrypted"), ServerMs);
    QCOMPARE(window->cboCalendar->count(), 0);
}

void tst_SyncSetup::anAddressWithNoCalendarServerSaysSo()
{
    TestDatabase file;
    frmSyncSetup* window = openWindow(file.db());
    // The address is read while the server runs and used after it has stopped, so it is well
    // formed but nobody answers there.
    QUrl nothing = server_->root();
    server_->stop();
    window->txtServer->setText(nothing.toString());
    window->cmdFind->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->lblFound->text().startsWith(u"No calendars found: "), ServerMs);
    // With no calendar found there is nothing to keep: the click must give a message and leave the
    // file without a set-up.
    window->cmdKeep->click();
    QCOMPARE(services_->dialogs.messages.back().text, QStringLiteral("Find the server's calendars first, then choose one."));
    QVERIFY(!store::readSyncSetup(file.db()));
}

void tst_SyncSetup::withoutAKeyringTheSetUpIsNotKeptAndTheWindowSaysWhatToDo()
{
    TestDatabase file;
    frmSyncSetup* window = openWindow(file.db());
    window->txtServer->setText(server_->root().toString());
    window->txtUser->setText(QStringLiteral("pat"));
    window->txtPassword->setText(QStringLiteral("secret"));
    window->cmdFind->click();
    // Finding calendars works without a keyring, as the password typed is still in the window. The
    // keyring matters when the set-up is kept.
    QTRY_COMPARE_WITH_TIMEOUT(window->cboCalendar->count(), 1, ServerMs);
    window->cmdKeep->click();

    const QString said = services_->dialogs.messages.back().text;
    QVERIFY2(said.startsWith(u"The set-up is not kept: no desktop keyring took the password"), qPrintable(said));
    QVERIFY2(said.endsWith(u"start one (such as GNOME Keyring or KWallet), then keep the set-up again."), qPrintable(said));
    QVERIFY2(!said.contains(u"--password-command"), qPrintable(said));
    // The refusal is complete: no set-up is stored that would later lack its password.
    QVERIFY(!store::readSyncSetup(file.db()));
}

void tst_SyncSetup::theConflictsKeptAreShownAgain()
{
    TestDatabase file;
    // No conflicts are kept yet, so there is nothing for the button to show.
    QVERIFY(!openWindow(file.db())->cmdConflicts->isEnabled());
    window_->close();
    QTRY_VERIFY(!window_);

    // Filled before the window opens, because the button must be enabled from the start.
    control_.kept = QStringList{QStringLiteral("appointment \"Dentist\" on 3/2/2027 9:00a")};
    frmSyncSetup* window = openWindow(file.db());
    QVERIFY(window->cmdConflicts->isEnabled());
    window->cmdConflicts->click();
    maintenance::frmSyncConflicts* conflicts = nullptr;
    // The set-up window does not hand out the window it opens, so it is looked for by name among
    // the top-level ones. The name also justifies the static_cast, and the visibility check passes
    // over one that is hidden.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"frmSyncConflicts" && top->isVisible())
            conflicts = static_cast<maintenance::frmSyncConflicts*>(top);
    QVERIFY(conflicts);
    QCOMPARE(conflicts->txtConflicts->toPlainText(), control_.kept.front());
    conflicts->close();
}

void tst_SyncSetup::stopSyncingKeepsEveryEntry_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void tst_SyncSetup::stopSyncingKeepsEveryEntry()
{
    QFETCH(bool, confirmed);
    // A real sync straight to the server gives this calendar a set-up, a synced entry and a last
    // result for the window to show.
    SyncCalendar here(*server_);
    here.addAppointment(March(2), 6, QStringLiteral("Dentist"));
    QVERIFY(here.sync().completed());
    frmSyncSetup* window = openWindow(here.db());
    QVERIFY(window->lblLastSync->text().contains(u"pushed 1"));

    // The answer has to be queued before the click, since the question is asked while the click is
    // handled.
    services_->dialogs.answers.push_back(confirmed ? platform::Answer::Yes : platform::Answer::No);
    window->cmdStop->click();
    QCOMPARE(services_->dialogs.messages.back().title, QStringLiteral("Stop syncing"));
    // Yes removes the set-up and the sync records and calls stop() once; No leaves all of it as it
    // was. The appointment must be there either way.
    QCOMPARE(store::readSyncSetup(here.db()).has_value(), !confirmed);
    QCOMPARE(store::syncedEntries(here.db()).empty(), confirmed);
    QCOMPARE(control_.stops, confirmed ? 1 : 0);
    QCOMPARE(here.appointments(), QStringList{QStringLiteral("3/2/2027 9:00a Dentist")});
    QCOMPARE(window->cmdStop->isEnabled(), !confirmed);
}

// The tests show widgets, so they need the full QApplication that this macro creates.
QTEST_MAIN(tst_SyncSetup)
#include "tst_syncsetup.moc"
