/*
 * Writes changed settings through the holder and turns a refusal by the file into a message and a
 * false result.
 */
#include "dayview/SettingsSaving.h"

#include "calendar/StoreRefusal.h"
#include "store/Database.h"
#include "store/SettingsHolder.h"

namespace qd::dayview {

bool saveSettings(store::SettingsHolder& settings, const store::Settings& changed)
{
    return calendar::tryOrTell([&] { settings.save(changed); },
                               QStringLiteral("The settings could not be saved in \"") + settings.database().path()
                                   + QStringLiteral("\": "),
                               QStringLiteral("Not saved"));
}

bool switchReminders(store::SettingsHolder& settings)
{
    // The switch is made on a copy, so a refused save leaves the current settings alone. On is
    // stored as -1, off as 0.
    store::Settings changed = settings.current();
    changed.Reminder = settings.current().remindersOn() ? 0 : -1;
    return saveSettings(settings, changed);
}

}  // namespace qd::dayview
