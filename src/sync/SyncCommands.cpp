/*
 * Runs the three sync commands and turns how they end into an exit status. What they share is the
 * setup record inside the calendar database: setup writes it after the server has answered and a
 * calendar is chosen, while now and status read it and treat its absence differently. Now hands
 * the record and a password to syncNow and prints the report; status reads local records and asks
 * the server nothing. Store, keyring and password errors are caught in the command they occur in
 * and go out through one helper.
 */
#include "sync/SyncCommands.h"

#include "store/Database.h"
#include "store/StoreError.h"
#include "store/SyncRecords.h"
#include "sync/CalendarCollection.h"
#include "sync/Discovery.h"
#include "sync/LocalEntries.h"
#include "sync/Password.h"
#include "sync/SyncEngine.h"

#include <QSet>

#include <iostream>

namespace qd::sync {
namespace {

// Set-up asks the server quickly; a sync allows it longer.
constexpr int SetupTimeoutMs = 15000;
constexpr int SyncTimeoutMs = 30000;

// Returns the exit status 1, so a command can report and leave in one statement. The message goes
// to the standard error, apart from the reports on the standard output.
int fail(const QString& message)
{
    std::cerr << "quillday-sync: " << message.toStdString() << '\n';
    return 1;
}

QString quoted(const QString& text) { return QStringLiteral("\"%1\"").arg(text); }

// Starts with a full stop because callers append it to a reason that has none of its own.
QString keyringAdvice()
{
    return QStringLiteral(". Where there is no keyring, give --password-command CMD, a command that prints the password");
}

// Without a name there must be exactly one calendar; none or several give nullopt, so the caller
// has to ask instead of guessing.
std::optional<FoundCalendar> chosen(const std::vector<FoundCalendar>& calendars, const QString& name)
{
    if (name.isEmpty())
        return calendars.size() == 1 ? std::optional(calendars.front()) : std::nullopt;
    // A name matches the calendar's own name or the last folder of its address: "/dav/ann/work/"
    // splits into "", "dav", "ann", "work", "", and field -2 is "work". The comparison is
    // case-sensitive, and the first match in the list wins.
    for (const FoundCalendar& calendar : calendars)
        if (calendar.name == name || calendar.url.path().section(u'/', -2, -2) == name)
            return calendar;
    return std::nullopt;
}

QString calendarList(const std::vector<FoundCalendar>& calendars)
{
    QStringList lines;
    for (const FoundCalendar& calendar : calendars)
        lines << QStringLiteral("  %1  (%2)").arg(calendar.name, calendar.url.toDisplayString());
    return lines.join(u'\n');
}

// Entries changed here since the last sync, and objects still to be written.
int waitingToPush(store::Database& db)
{
    LocalScan scan = scanCalendar(db);
    int waiting = int(scan.untracked.size());
    QSet<QString> unconfirmed;
    // An empty ETag marks an object the server has yet to confirm. The engine registers a new
    // entry with its present content as the synced one, so if its push is then cut short, the
    // entry looks unchanged and would be missed without this set.
    for (const store::SyncedObject& object : store::syncedObjects(db))
        if (object.etag.isEmpty())
            unconfirmed.insert(object.uid);
    // An entry that is both changed and unconfirmed counts once. With two untracked entries, one
    // changed and one unconfirmed, the answer is 4.
    for (const TrackedEntry& entry : scan.tracked)
        if (entry.changed() || unconfirmed.contains(entry.synced.uid))
            ++waiting;
    return waiting;
}

QString passwordWay(const store::SyncSetup& setup)
{
    switch (setup.passwordSource) {
    case store::PasswordSource::None: return QStringLiteral("none (the server asks for none)");
    case store::PasswordSource::Keyring: return QStringLiteral("the desktop keyring");
    case store::PasswordSource::Command: return QStringLiteral("the command %1").arg(quoted(setup.passwordCommand));
    }
    // Reached only by a value that none of the cases names.
    return {};
}

}  // namespace

// The database is opened first, so a wrong path fails before a password is asked for. The setup is
// written last: a failure on the way leaves an earlier setup record as it was.
int setupCommand(const SyncCommand& command)
{
    try {
        const std::unique_ptr<store::Database> db = store::Database::open(command.calendar);
        const QUrl address = QUrl::fromUserInput(command.url);
        if (!address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https"))
            return fail(QStringLiteral("%1 is no http or https address").arg(quoted(command.url)));
        if (const QString refusal = passwordRefusal(address, command.url); !command.user.isEmpty() && !refusal.isEmpty())
            return fail(refusal);

        store::SyncSetup setup;
        setup.serverUrl = command.url;
        setup.user = command.user;
        setup.pinnedCertificate = command.pinnedCertificate.toLower();
        QString password;
        // A password command takes precedence over the keyring, even when a user is given too.
        // With neither a command nor a user, nothing is asked and the password stays empty.
        if (!command.passwordCommand.isEmpty()) {
            setup.passwordSource = store::PasswordSource::Command;
            setup.passwordCommand = command.passwordCommand;
            password = passwordFromCommand(command.passwordCommand);
        } else if (!command.user.isEmpty()) {
            setup.passwordSource = store::PasswordSource::Keyring;
            password = askPassword(QStringLiteral("Password for %1 at %2: ").arg(command.user, address.host()));
        }

        DavClient client({setup.user, password}, setup.pinnedCertificate, SetupTimeoutMs);
        const std::vector<FoundCalendar> calendars = findCalendars(client, address);
        const std::optional<FoundCalendar> calendar = chosen(calendars, command.calendarName);
        if (!calendar) {
            const QString which = command.calendarName.isEmpty()
                                      ? QStringLiteral("The server holds several calendars; choose one with --calendar NAME:")
                                      : QStringLiteral("The server holds no calendar named %1; it holds:").arg(quoted(command.calendarName));
            return fail(which + u'\n' + calendarList(calendars));
        }
        // The sync builds its collection address straight from this string, without searching the
        // server for calendars again.
        setup.calendarUrl = calendar->url.toString();
        setup.calendarName = calendar->name;
        // Goes before the setup is written: if the keyring is unavailable, the exception skips the
        // write, and no record points to a password that was not kept.
        if (setup.passwordSource == store::PasswordSource::Keyring)
            keepInKeyring(setup, password);
        store::writeSyncSetup(*db, setup);
        // One arg call with all three values fills the markers in a single pass. Chained calls
        // could take a "%20" inside an address or a path for another marker.
        std::cout << QStringLiteral("%1 now syncs with the calendar %2 at %3.\nRun quillday-sync now %1 to sync.\n")
                         .arg(command.calendar, quoted(setup.calendarName), setup.calendarUrl)
                         .toStdString();
        return 0;
    } catch (const store::StoreError& e) {
        return fail(e.message());
    } catch (const ServerFailure& e) {
        return fail(e.reason());
    } catch (const KeyringUnavailable& e) {
        return fail(e.reason() + keyringAdvice());
    } catch (const PasswordUnavailable& e) {
        return fail(e.reason());
    }
}

int nowCommand(const SyncCommand& command, Date today)
{
    try {
        const std::unique_ptr<store::Database> db = store::Database::open(command.calendar);
        const std::optional<store::SyncSetup> setup = store::readSyncSetup(*db);
        if (!setup)
            return fail(QStringLiteral("%1 is not set up for a sync; run quillday-sync setup first").arg(quoted(command.calendar)));
        const QString password = passwordFor(*setup, db->path());
        // A ServerFailure during the sync is caught inside the engine and comes back as
        // report.failure, which is why this command has no handler for it.
        const SyncReport report = syncNow(*db, *setup, password, {SyncTimeoutMs, today});
        // Printed before the outcome is checked, because a sync that failed midway may already
        // have brought in or sent entries. The flush puts the report out ahead of the error
        // message.
        std::cout << report.text().toStdString() << std::flush;
        if (!report.completed())
            return fail(report.failure);
        // Only refused objects give 3. Conflicts, entries without room and writes left for the
        // next sync still end in 0, and are told in the report alone.
        return report.refused.isEmpty() ? 0 : 3;
    } catch (const store::StoreError& e) {
        return fail(e.message());
    } catch (const KeyringUnavailable& e) {
        return fail(QStringLiteral("%1; run quillday-sync setup again%2").arg(e.reason(), keyringAdvice()));
    } catch (const PasswordUnavailable& e) {
        return fail(e.reason());
    }
}

// Having no setup is a valid answer here, printed on the standard output with status 0, whereas
// nowCommand fails on it.
int statusCommand(const SyncCommand& command)
{
    try {
        const std::unique_ptr<store::Database> db = store::Database::openForReading(command.calendar);
        const std::optional<store::SyncSetup> setup = store::readSyncSetup(*db);
        if (!setup) {
            std::cout << QStringLiteral("%1 is not set up for a sync.\n").arg(command.calendar).toStdString();
            return 0;
        }
        const store::SyncProgress progress = store::readSyncProgress(*db);
        QStringList lines;
        lines << QStringLiteral("Server: %1").arg(setup->serverUrl)
              << QStringLiteral("Calendar: %1 (%2)").arg(setup->calendarName, setup->calendarUrl)
              << QStringLiteral("User: %1").arg(setup->user.isEmpty() ? QStringLiteral("none") : setup->user)
              << QStringLiteral("Password from: %1").arg(passwordWay(*setup));
        if (!setup->pinnedCertificate.isEmpty())
            lines << QStringLiteral("Pinned certificate (SHA-256): %1").arg(setup->pinnedCertificate);
        // The engine stores this time, in UTC, also when the server failed midway, so it tells of
        // the last attempt; the result line below shows how that went.
        lines << QStringLiteral("Last sync: %1").arg(progress.lastSyncAt.isEmpty() ? QStringLiteral("never") : progress.lastSyncAt);
        if (!progress.lastResult.isEmpty())
            lines << QStringLiteral("Last result: %1").arg(progress.lastResult);
        lines << QStringLiteral("Waiting to be pushed: %1").arg(waitingToPush(*db));
        std::cout << (lines.join(u'\n') + u'\n').toStdString();
        return 0;
    } catch (const store::StoreError& e) {
        return fail(e.message());
    }
}

}  // namespace qd::sync
