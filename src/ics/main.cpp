// quillday-ics: exchanges a Quillday calendar with iCalendar files.
#include "ics/Commands.h"

#include <QCoreApplication>
#include <QDate>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Help counts only as the sole argument. It goes to standard output with exit code 0, while a
    // usage error goes to standard error with 2.
    if (arguments.size() == 1 && (arguments[0] == u"--help" || arguments[0] == u"-h")) {
        std::cout << qd::ics::usage().toStdString();
        return 0;
    }
    const auto parsed = qd::ics::parseCommandLine(arguments);
    if (const auto* error = std::get_if<qd::ics::UsageError>(&parsed)) {
        std::cerr << "quillday-ics: " << error->message.toStdString() << '\n' << qd::ics::usage().toStdString();
        return 2;
    }
    // The error case has returned above, so the command can be taken out here.
    const auto& command = std::get<qd::ics::Command>(parsed);
    if (command.kind == qd::ics::Command::Kind::Export)
        return qd::ics::exportCommand(command);
    // The import is handed the computer's local date instead of asking for it itself.
    const QDate today = QDate::currentDate();
    return qd::ics::importCommand(command, qd::Date::fromYmd(today.year(), unsigned(today.month()), unsigned(today.day())));
}
