/*
 * Ties the open calendar to one on a server, or unties it. The fields are filled from the stored
 * set-up; a search runs in the background and fills the combo box, from which keepSetUp takes the
 * calendar. Keeping and stopping follow the same order: halt the running sync, write the store,
 * tell the sync to follow the set-up, then read the window's contents from the store again. The
 * database and the sync control may each be absent, so they are tested before use.
 */
#include "maintenance/frmSyncSetup.h"

#include "maintenance/LastSyncText.h"
#include "maintenance/SyncControl.h"
#include "maintenance/frmSyncConflicts.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/WidgetLook.h"
#include "store/StoreError.h"
#include "store/SyncRecords.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace qd::maintenance {
namespace {

// The last sync's line follows a sync the user started here.
constexpr int RefreshMs = 500;

// The & in the text gives the caption a shortcut that moves the focus to its buddy, so the field
// has to exist before its caption is made.
QLabel* caption(QWidget* parent, const QString& name, const QString& text, QWidget* buddy)
{
    auto* label = named<QLabel>(parent, name);
    label->setText(text);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

frmSyncSetup::frmSyncSetup(store::OpenCalendar calendar, SyncControl* control, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      calendar_(std::move(calendar)), control_(control)
{
    setObjectName(QStringLiteral("frmSyncSetup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sync"));
    buildControls();
    showStoredSetUp();
    showLastSync();

    connect(cmdFind, &QPushButton::clicked, this, &frmSyncSetup::findCalendars);
    // The watcher reports through the event loop, so showFound can touch the controls directly.
    // Connecting here, before any search starts, means no finish is missed.
    connect(&finding_, &QFutureWatcher<platform::FoundCalendars>::finished, this, &frmSyncSetup::showFound);
    connect(cmdKeep, &QPushButton::clicked, this, &frmSyncSetup::keepSetUp);
    connect(cmdSyncNow, &QPushButton::clicked, this, [this] {
        if (control_)
            control_->syncNow();
    });
    connect(cmdStop, &QPushButton::clicked, this, &frmSyncSetup::stopSyncing);
    // control_ needs no test here: showStoredSetUp enables this button only when there is a
    // control with conflicts. Without an owner, the list can stay open after this window has
    // closed.
    connect(cmdConflicts, &QPushButton::clicked, this,
            [this] { frmSyncConflicts::open(control_->conflicts(), nullptr); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    refresh_ = new QTimer(this);
    refresh_->setInterval(RefreshMs);
    connect(refresh_, &QTimer::timeout, this, &frmSyncSetup::showLastSync);
    // Repeats every 500 ms while the window lives, so the result of a sync that ends in the
    // meantime appears without a click.
    refresh_->start();

    makeCancelButton(this, cmdClose);
    adjustSize();
    centreOnScreen(this);
}

void frmSyncSetup::buildControls()
{
    txtServer = named<QLineEdit>(this, QStringLiteral("txtServer"));
    txtServer->setPlaceholderText(QStringLiteral("https://calendar.example.org/"));
    txtUser = named<QLineEdit>(this, QStringLiteral("txtUser"));
    txtPassword = named<QLineEdit>(this, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdFind = dialogButton(this, QStringLiteral("cmdFind"), QStringLiteral("&Find calendars"),
                           QStringLiteral("Ask the server which calendars it holds"));
    cboCalendar = named<QComboBox>(this, QStringLiteral("cboCalendar"));
    lblFound = named<QLabel>(this, QStringLiteral("lblFound"));
    lblFound->setWordWrap(true);
    lblFound->setAccessibleName(QStringLiteral("What the server said"));
    cmdKeep = dialogButton(this, QStringLiteral("cmdKeep"), QStringLiteral("&Keep this set-up"),
                           QStringLiteral("Sync this calendar with the calendar chosen on the server"));
    cmdSyncNow = dialogButton(this, QStringLiteral("cmdSyncNow"), QStringLiteral("Sync &now"));
    lblLastSync = named<QLabel>(this, QStringLiteral("lblLastSync"));
    lblLastSync->setWordWrap(true);
    lblLastSync->setAccessibleName(QStringLiteral("Last sync"));
    cmdStop = dialogButton(this, QStringLiteral("cmdStop"), QStringLiteral("S&top syncing"),
                           QStringLiteral("Every entry stays; Quillday forgets only what it knew of the sync"));
    cmdConflicts = dialogButton(this, QStringLiteral("cmdConflicts"), QStringLiteral("&Show conflicts"),
                                QStringLiteral("The entries the syncs kept in two versions since the calendar was opened"));
    cmdClose = dialogButton(this, QStringLiteral("cmdClose"), QStringLiteral("Close"),
                            QStringLiteral("Close the Sync window"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption(this, QStringLiteral("lblServer"), QStringLiteral("Server &address:"), txtServer), 0, 0);
    grid->addWidget(txtServer, 0, 1, 1, 2);
    grid->addWidget(caption(this, QStringLiteral("lblUser"), QStringLiteral("&User name:"), txtUser), 1, 0);
    grid->addWidget(txtUser, 1, 1, 1, 2);
    grid->addWidget(caption(this, QStringLiteral("lblPassword"), QStringLiteral("&Password:"), txtPassword), 2, 0);
    grid->addWidget(txtPassword, 2, 1);
    grid->addWidget(cmdFind, 2, 2);
    grid->addWidget(caption(this, QStringLiteral("lblCalendar"), QStringLiteral("&Calendar:"), cboCalendar), 3, 0);
    grid->addWidget(cboCalendar, 3, 1, 1, 2);
    grid->addWidget(lblFound, 4, 0, 1, 3);
    grid->addWidget(cmdKeep, 5, 0);
    grid->addWidget(cmdSyncNow, 5, 1);
    grid->addWidget(cmdStop, 5, 2);
    grid->addWidget(lblLastSync, 6, 0, 1, 3);
    grid->addWidget(cmdConflicts, 7, 0);
    grid->addWidget(cmdClose, 7, 2);
    grid->setColumnMinimumWidth(1, 260);
    for (QPushButton* button : {cmdFind, cmdKeep, cmdSyncNow, cmdStop, cmdConflicts, cmdClose})
        button->setMinimumHeight(32);

    // Follows the order of work: address, name, password, search, choice, keep. The qd:: keeps the
    // name from resolving to QWidget::setTabOrder.
    qd::setTabOrder({txtServer, txtUser, txtPassword, cmdFind, cboCalendar, cmdKeep, cmdSyncNow, cmdStop, cmdConflicts, cmdClose});
    txtServer->setFocus();
}

// Brings the fields and buttons in line with the store. With no database, or when reading fails,
// setup stays empty and the buttons stand as for a calendar that does not sync; a failure's text
// goes to lblFound. The server and user fields are left alone in that case, so stopSyncing has to
// clear them itself.
void frmSyncSetup::showStoredSetUp()
{
    std::optional<store::SyncSetup> setup;
    try {
        if (store::Database* db = calendar_.get())
            setup = store::readSyncSetup(*db);
    } catch (const store::StoreError& e) {
        lblFound->setText(e.message());
    }
    cboCalendar->clear();
    if (setup) {
        txtServer->setText(setup->serverUrl);
        txtUser->setText(setup->user);
        // The name is shown and the address travels as the item's data. This single item becomes
        // the current one, so the set-up can be kept again without a new search.
        cboCalendar->addItem(setup->calendarName, setup->calendarUrl);
        // Only a hint takes the password's place; the field stays empty, which keepSetUp reads as
        // no new password typed.
        txtPassword->setPlaceholderText(setup->passwordSource == store::PasswordSource::Keyring
                                            ? QStringLiteral("as kept in the keyring")
                                            : QString());
    }
    // Syncing at once needs both a stored set-up and a running control, while stopping needs only
    // the set-up.
    cmdSyncNow->setEnabled(setup && control_);
    cmdStop->setEnabled(setup.has_value());
    cmdConflicts->setEnabled(control_ && !control_->conflicts().isEmpty());
}

void frmSyncSetup::showLastSync()
{
    store::Database* db = calendar_.get();
    const std::optional<QString> text = db ? lastSyncText(*db) : std::nullopt;
    // The same sentence serves when no calendar is open and when lastSyncText returns nothing.
    lblLastSync->setText(text.value_or(QStringLiteral("This calendar does not sync.")));
}

void frmSyncSetup::findCalendars()
{
    platform::CalendarSyncs* syncs = platform::services().syncs;
    // One search at a time: a second future given to the watcher would replace the first, whose
    // answer would then be lost.
    if (!syncs || finding_.isRunning())
        return;
    lblFound->setText(QStringLiteral("Asking the server..."));
    cmdFind->setEnabled(false);
    // Blanks around the address and the name are dropped, but the password goes as typed, since a
    // blank may belong to it.
    finding_.setFuture(syncs->findCalendars(txtServer->text().trimmed(), txtUser->text().trimmed(), txtPassword->text()));
}

void frmSyncSetup::showFound()
{
    cmdFind->setEnabled(true);
    const platform::FoundCalendars found = finding_.result();
    // A failed search leaves the combo box untouched, so a calendar listed before can still be
    // kept.
    if (!found.failure.isEmpty()) {
        lblFound->setText(QStringLiteral("No calendars found: %1").arg(found.failure));
        return;
    }
    // The first calendar added becomes the current one, even if the set-up kept so far names
    // another further down the list.
    cboCalendar->clear();
    for (const platform::ServerCalendar& calendar : found.calendars)
        cboCalendar->addItem(calendar.name, calendar.url);
    lblFound->setText(found.calendars.size() == 1 ? QStringLiteral("The server holds one calendar.")
                                                  : QStringLiteral("The server holds %1 calendars; choose one.")
                                                        .arg(found.calendars.size()));
    cboCalendar->setFocus();
}

// Keeps the password first and the set-up second. A refused password returns before the sync is
// stopped or the store written, so the earlier set-up goes on working.
void frmSyncSetup::keepSetUp()
{
    store::Database* db = calendar_.get();
    if (!db)
        return;
    // The index is -1 while the combo box is empty, that is, with no stored set-up and no
    // calendars found yet.
    if (cboCalendar->currentIndex() < 0) {
        platform::dialogs().message(QStringLiteral("Find the server's calendars first, then choose one."),
                                    QStringLiteral("Sync"));
        return;
    }
    try {
        const std::optional<store::SyncSetup> earlier = store::readSyncSetup(*db);
        store::SyncSetup setup;
        setup.serverUrl = txtServer->text().trimmed();
        setup.user = txtUser->text().trimmed();
        setup.calendarUrl = cboCalendar->currentData().toString();
        setup.calendarName = cboCalendar->currentText();
        // Without a user name there is nothing to log in with, so the keyring is left out and
        // passwordSource keeps its default.
        if (!setup.user.isEmpty()) {
            setup.passwordSource = store::PasswordSource::Keyring;
            // The keyring entry goes by calendar address and user, so both must match the earlier
            // set-up for it to count as kept. With both unchanged and the field empty, the keyring
            // is not touched; a typed password, another user or another calendar leads to
            // keepPassword.
            const bool keptAlready = earlier && earlier->passwordSource == store::PasswordSource::Keyring
                                     && earlier->user == setup.user && earlier->calendarUrl == setup.calendarUrl;
            if (!txtPassword->text().isEmpty() || !keptAlready) {
                platform::CalendarSyncs* syncs = platform::services().syncs;
                // An empty string means the password was kept; any other text is the reason it was
                // not, and goes into the message. A program without the sync service counts as a
                // refusal.
                const QString refusal = syncs ? syncs->keepPassword(setup.calendarUrl, setup.user, txtPassword->text())
                                              : QStringLiteral("this program has no keyring");
                if (!refusal.isEmpty()) {
                    platform::dialogs().message(
                        QStringLiteral("The set-up is not kept: %1. Quillday keeps the password only in a desktop keyring: "
                                       "start one (such as GNOME Keyring or KWallet), then keep the set-up again.")
                            .arg(refusal), QStringLiteral("Sync"),
                        platform::Buttons::OK, platform::Icon::Exclamation);
                    return;
                }
            }
        }
        // Halted before the write, so that no sync is at work while its set-up changes.
        if (control_)
            control_->stop();
        store::writeSyncSetup(*db, setup);
    } catch (const store::StoreError& e) {
        platform::dialogs().message(e.message(), QStringLiteral("Sync"), platform::Buttons::OK, platform::Icon::Exclamation);
    }
    // Runs after a failed write as well, so a sync that was stopped above takes up whatever set-up
    // the store still holds.
    if (control_)
        control_->followSetUp();
    // Once handed over, the password does not stay in the window.
    txtPassword->clear();
    showStoredSetUp();
    showLastSync();
}

// Asks first, and any answer but Yes changes nothing. After that it takes the same steps as
// keepSetUp, with forgetSync in place of the write.
void frmSyncSetup::stopSyncing()
{
    store::Database* db = calendar_.get();
    if (!db)
        return;
    if (platform::dialogs().message(QStringLiteral("Stop syncing this calendar with its server?\n\n"
                                                   "Every entry stays here, and the server keeps its calendar. "
                                                   "Quillday forgets only what it knew of the sync."),
                                    QStringLiteral("Stop syncing"), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    if (control_)
        control_->stop();
    try {
        store::forgetSync(*db);
    } catch (const store::StoreError& e) {
        platform::dialogs().message(e.message(), QStringLiteral("Sync"), platform::Buttons::OK, platform::Icon::Exclamation);
    }
    if (control_)
        control_->followSetUp();
    // Cleared before showStoredSetUp, which fills the fields only from a set-up it finds. If
    // forgetSync failed, the set-up is still stored and its address and user name come back.
    txtServer->clear();
    txtUser->clear();
    txtPassword->clear();
    txtPassword->setPlaceholderText({});
    showStoredSetUp();
    showLastSync();
}

}  // namespace qd::maintenance
