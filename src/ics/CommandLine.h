// The tool's command line:
//   quillday-ics export [--from M/D/YYYY] [--to M/D/YYYY] CALENDAR.mdb [OUT.ics]
//   quillday-ics import [--from M/D/YYYY] [--to M/D/YYYY] [--undated-to M/D/YYYY] [--dry-run] IN.ics CALENDAR.mdb
#pragma once

#include "shared/Date.h"

#include <QStringList>

#include <optional>
#include <variant>

namespace qd::ics {

struct Command {
    enum class Kind { Export, Import } kind = Kind::Export;
    std::optional<Date> from;
    std::optional<Date> to;
    std::optional<Date> undatedTo;   // import: the day of to-dos with no due date
    bool dryRun = false;
    QStringList files;   // in the order the usage names them
};

struct UsageError {
    QString message;
};

// `arguments` without the program's name.
std::variant<Command, UsageError> parseCommandLine(const QStringList& arguments);

QString usage();

}  // namespace qd::ics
