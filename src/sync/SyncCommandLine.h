// The sync command's command line:
//   quillday-sync setup CALENDAR.mdb URL [--user NAME] [--password-command CMD] [--calendar NAME] [--pin-certificate SHA256]
//   quillday-sync now CALENDAR.mdb
//   quillday-sync status CALENDAR.mdb
#pragma once

#include <QStringList>

#include <variant>

namespace qd::sync {

struct SyncCommand {
    enum class Kind { Setup, Now, Status } kind = Kind::Now;
    QString calendar;
    QString url;                  // setup
    QString user;
    QString passwordCommand;
    QString calendarName;
    QString pinnedCertificate;
};

struct SyncUsageError {
    QString message;
};

// `arguments` without the program's name.
std::variant<SyncCommand, SyncUsageError> parseSyncCommandLine(const QStringList& arguments);

QString syncUsage();

}  // namespace qd::sync
