/*
 * Keeps file, held row and program variables in step: a save reaches the file first, then memory,
 * then the listeners.
 */
#include "store/SettingsHolder.h"

#include "shared/ProgramVariables.h"
#include "store/SettingsRow.h"

namespace qd::store {

void takeUpSettings(const Settings& settings)
{
    vars().TimeAdjustHours = Integer(settings.TimeAdjust);
    vars().ReminderLeadMinutes = Byte(settings.ReminderAdjust);
}

SettingsHolder::SettingsHolder(Database& db, QObject* parent) : QObject(parent), db_(db) {}

void SettingsHolder::save(const Settings& row)
{
    // Throws before anything held has changed.
    writeSettings(db_, row);
    // Copied now, because listeners get the replaced row.
    const Settings previous = current_;
    current_ = row;
    takeUp();
    emit changed(previous);
}

}  // namespace qd::store
