// quillday-sync: keeps a Quillday calendar and a CalDAV calendar in step.
#include "sync/SyncCommands.h"

#include <QCoreApplication>
#include <QDate>

#include <iostream>

// Exit codes: 0 after help, 2 for a command line that cannot be parsed, otherwise whatever the
// chosen command returns.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Help counts only as the sole argument; beside others it goes to the parser like the rest.
    if (arguments.size() == 1 && (arguments[0] == u"--help" || arguments[0] == u"-h")) {
        std::cout << qd::sync::syncUsage().toStdString();
        return 0;
    }
    const auto parsed = qd::sync::parseSyncCommandLine(arguments);
    if (const auto* error = std::get_if<qd::sync::SyncUsageError>(&parsed)) {
        std::cerr << "quillday-sync: " << error->message.toStdString() << '\n' << qd::sync::syncUsage().toStdString();
        return 2;
    }
    // The error case has returned above, so this get cannot throw.
    const auto& command = std::get<qd::sync::SyncCommand>(parsed);
    switch (command.kind) {
    case qd::sync::SyncCommand::Kind::Setup: return qd::sync::setupCommand(command);
    case qd::sync::SyncCommand::Kind::Status: return qd::sync::statusCommand(command);
    // Only this command needs the current day, so it leaves the switch to have it worked out
    // below.
    case qd::sync::SyncCommand::Kind::Now: break;
    }
    const QDate today = QDate::currentDate();
    return qd::sync::nowCommand(command, qd::Date::fromYmd(today.year(), unsigned(today.month()), unsigned(today.day())));
}
