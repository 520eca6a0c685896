/*
 * Passes the open calendar's path from one program to another through a one-line text file,
 * written by announceCalendarInUse and read by calendarInUse.
 */
#include "reminders/CalendarInUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qd::reminders {
namespace {

// A file that cannot be opened gives an empty name, which is not an absolute path and so leads
// calendarInUse to its fallback.
QString named(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readLine()).trimmed();
}

}  // namespace

void announceCalendarInUse(const QString& calendarPath)
{
    const QString file = QDir::current().filePath(CalendarInUseFileName);
    const QString path = QFileInfo(calendarPath).absoluteFilePath();
    if (named(file) == path)
        return;
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write((path + u'\n').toUtf8());
        out.commit();
    }
}

QString calendarInUse(const QString& folder, const QString& fallback)
{
    const QString path = named(QDir(folder).filePath(CalendarInUseFileName));
    return QFileInfo(path).isAbsolute() ? path : fallback;
}

}  // namespace qd::reminders
