/*
 * Turns the program's arguments into a SyncCommand, or into an error whose text tells the user
 * what is wrong. The first argument picks the command; the rest are sorted into options and plain
 * arguments, which are counted at the end because setup needs an address besides the calendar.
 * Nothing is opened or checked here beyond the form of the line.
 */
#include "sync/SyncCommandLine.h"

namespace qd::sync {

QString syncUsage()
{
    return QStringLiteral(
        "Usage:\n"
        "  quillday-sync setup CALENDAR.mdb URL [--user NAME] [--password-command CMD] [--calendar NAME]\n"
        "                      [--pin-certificate SHA256]\n"
        "  quillday-sync now CALENDAR.mdb\n"
        "  quillday-sync status CALENDAR.mdb\n"
        "URL is a CalDAV server's address or a calendar's own. The password is asked for and kept in the\n"
        "desktop keyring; --password-command runs CMD at every sync instead and takes what it prints.\n");
}

std::variant<SyncCommand, SyncUsageError> parseSyncCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return SyncUsageError{QStringLiteral("say setup, now or status")};
    SyncCommand command;
    const QString& verb = arguments.first();
    if (verb == u"setup")
        command.kind = SyncCommand::Kind::Setup;
    else if (verb == u"now")
        command.kind = SyncCommand::Kind::Now;
    else if (verb == u"status")
        command.kind = SyncCommand::Kind::Status;
    else
        return SyncUsageError{QStringLiteral("unknown command \"%1\"").arg(verb)};

    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Points at the field the option fills, or stays null for anything else. An option given
        // twice keeps its last value.
        QString* value = nullptr;
        if (argument == u"--user")
            value = &command.user;
        else if (argument == u"--password-command")
            value = &command.passwordCommand;
        else if (argument == u"--calendar")
            value = &command.calendarName;
        else if (argument == u"--pin-certificate")
            value = &command.pinnedCertificate;
        if (value) {
            if (command.kind != SyncCommand::Kind::Setup)
                return SyncUsageError{QStringLiteral("%1 belongs to setup").arg(argument)};
            // Steps onto the value, which is taken as it stands: "--user --calendar" makes the
            // user name "--calendar".
            if (++i >= arguments.size())
                return SyncUsageError{QStringLiteral("%1 wants a value").arg(argument)};
            *value = arguments[i];
        } else if (argument.startsWith(u"--")) {
            return SyncUsageError{QStringLiteral("unknown option %1").arg(argument)};
        } else {
            // Plain arguments may stand before, between or after options; their own order decides
            // which is the calendar and which the address.
            files << argument;
        }
    }
    const qsizetype wanted = command.kind == SyncCommand::Kind::Setup ? 2 : 1;
    if (files.size() != wanted)
        return SyncUsageError{command.kind == SyncCommand::Kind::Setup ? QStringLiteral("setup wants CALENDAR.mdb and URL")
                                                                       : QStringLiteral("%1 wants CALENDAR.mdb").arg(verb)};
    command.calendar = files[0];
    if (wanted == 2)
        command.url = files[1];
    // A fingerprint may be typed with or without colons: "AB:CD" becomes "ABCD". Its length and
    // digits are not checked here.
    command.pinnedCertificate.remove(u':');
    return command;
}

}  // namespace qd::sync
