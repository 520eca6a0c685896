/*
 * Turns the program's arguments into a Command, or into a UsageError whose message names the
 * argument or rule that failed. The first argument picks the command, since some options are
 * accepted only for an import; the rest are then read left to right, each option setting its field
 * and everything else being collected as a file. Checks that need the whole line, the order of the
 * two dates and the number of files, come after the loop.
 */
#include "ics/CommandLine.h"

#include "ics/IcalTime.h"

namespace qd::ics {

QString usage()
{
    return QStringLiteral(
        "usage: quillday-ics export [--from M/D/YYYY] [--to M/D/YYYY] CALENDAR.mdb [OUT.ics]\n"
        "       quillday-ics import [--from M/D/YYYY] [--to M/D/YYYY] [--undated-to M/D/YYYY] [--dry-run] IN.ics CALENDAR.mdb\n"
        "Export writes the calendar's entries of the days from --from through --to (all when not given)\n"
        "to OUT.ics, or to the standard output. Import adds the file's events and to-dos to the calendar;\n"
        "recurring events are taken from --from through --to (one year from today when not given), and\n"
        "to-dos with no due date go to the day --undated-to (today when not given).\n");
}

namespace {

// The option of the command that takes a date; none for any other argument.
std::optional<Date>* dateOption(Command& command, const QString& argument)
{
    if (argument == u"--from")
        return &command.from;
    if (argument == u"--to")
        return &command.to;
    // For an export this falls through to nullptr, so parseCommandLine reports --undated-to as an
    // unknown option instead of ignoring it.
    if (argument == u"--undated-to" && command.kind == Command::Kind::Import)
        return &command.undatedTo;
    return nullptr;
}

}  // namespace

std::variant<Command, UsageError> parseCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return UsageError{QStringLiteral("no command given")};
    Command command;
    if (arguments[0] == u"export")
        command.kind = Command::Kind::Export;
    else if (arguments[0] == u"import")
        command.kind = Command::Kind::Import;
    else
        return UsageError{QStringLiteral("unknown command \"%1\"").arg(arguments[0])};

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (std::optional<Date>* option = dateOption(command, argument)) {
            if (i + 1 == arguments.size())
                return UsageError{QStringLiteral("%1 needs a date (M/D/YYYY)").arg(argument)};
            // The value is the next argument whatever it looks like, and ++i keeps the loop from
            // taking it for a file. With "--from" at index 1 and its date at index 2, the loop
            // goes on at 3. An option given twice keeps its last date.
            const std::optional<Date> date = parseShortDate(arguments[++i]);
            if (!date)
                return UsageError{QStringLiteral("%1 \"%2\" is not a date of the form M/D/YYYY").arg(argument, arguments[i])};
            *option = date;
        } else if (argument == u"--dry-run" && command.kind == Command::Kind::Import) {
            command.dryRun = true;
        } else if (argument.startsWith(u"--")) {
            return UsageError{QStringLiteral("unknown option \"%1\"").arg(argument)};
        } else {
            command.files << argument;
        }
    }
    // Equal dates pass and stand for a single day; with only one of them given there is nothing to
    // compare here.
    if (command.from && command.to && *command.to < *command.from)
        return UsageError{QStringLiteral("--to comes before --from")};
    const bool exporting = command.kind == Command::Kind::Export;
    const bool filesFit = exporting ? (command.files.size() == 1 || command.files.size() == 2) : command.files.size() == 2;
    if (!filesFit)
        return UsageError{exporting ? QStringLiteral("export takes CALENDAR.mdb and, optionally, OUT.ics")
                                    : QStringLiteral("import takes IN.ics and CALENDAR.mdb")};
    return command;
}

}  // namespace qd::ics
