#include "dayview/SettingsSaving.h"

#include "platform/Services.h"
#include "store/Database.h"
#include "store/SettingsHolder.h"
#include "store/StoreError.h"

namespace qd::dayview {

bool saveSettings(store::SettingsHolder& settings, const store::Settings& changed)
{
    try {
        settings.save(changed);
    } catch (const store::StoreError& e) {
        platform::dialogs().message(QStringLiteral("The settings could not be saved in \"%1\": %2")
                                        .arg(settings.database().path(), e.message()),
                                    QStringLiteral("Not saved"), platform::Buttons::OK, platform::Icon::Exclamation);
        return false;
    }
    return true;
}

bool switchReminders(store::SettingsHolder& settings)
{
    store::Settings changed = settings.current();
    changed.Reminder = settings.current().remindersOn() ? 0 : -1;
    return saveSettings(settings, changed);
}

}  // namespace qd::dayview
