// quillday-reminders [CALENDAR.mdb]: reminds of today's appointments as
// desktop notifications while Quillday is closed. Started with the desktop
// session (its autostart entry); it has no window.
#include "agent/RealtimeWakeUp.h"
#include "agent/ReminderAgent.h"
#include "platform/qt/DBusNotifier.h"
#include "platform/qt/SystemClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

// The launcher's data folder: an absolute XDG_DATA_HOME, else
// ~/.local/share, as the XDG base directory rules say; empty without HOME.
QString dataFolder()
{
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QFileInfo(dataHome).isAbsolute())
        return dataHome + QStringLiteral("/Quillday");
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share/Quillday");
}

// Installed, the launcher is `quillday` beside this program; in a build
// folder, the source tree's quillday-launch, told the build folder.
void findLauncher(qd::agent::ReminderAgent::Options& options)
{
    const QDir here(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(here.filePath(QStringLiteral("../libexec/quillday/quillday")))) {
        options.launcher = here.filePath(QStringLiteral("quillday"));
        return;
    }
    options.launcher = QStringLiteral(QUILLDAY_SOURCE_LAUNCHER);
    options.launcherArguments = {here.absolutePath()};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillday-reminders"));

    qd::agent::ReminderAgent::Options options;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].startsWith(u'-'))) {
        std::fputs("Usage: quillday-reminders [CALENDAR.mdb]\n"
                   "Reminds of today's appointments of the calendar (the one Quillday's launcher opens when not "
                   "given) as desktop notifications while Quillday is closed.\n",
                   stderr);
        return 2;
    }
    if (arguments.size() == 1) {
        options.calendar = arguments[0];
    } else {
        options.dataFolder = dataFolder();
        if (options.dataFolder.isEmpty()) {
            std::fputs("quillday-reminders: HOME is not set, so there is no data folder for the calendar.\n"
                       "Set HOME, or XDG_DATA_HOME to an absolute path, or name the calendar.\n",
                       stderr);
            return 1;
        }
    }
    findLauncher(options);

    qd::platform::SystemClock clock;
    qd::platform::DBusNotifier notifier;
    qd::agent::RealtimeWakeUp wakeUp;
    qd::agent::ReminderAgent agent(options, clock, notifier, wakeUp);
    QTimer::singleShot(0, &agent, &qd::agent::ReminderAgent::check);
    return QCoreApplication::exec();
}
