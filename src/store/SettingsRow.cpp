#include "store/SettingsRow.h"

#include "store/Database.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/StoreError.h"

#include <algorithm>

namespace qd::store {

Settings readSettings(Database& db)
{
    Recordset<Settings> row(db, queries::settingsRow());
    if (row.recordCount() != 1)
        throw StoreError(QStringLiteral("The Quillday calendar \"%1\" is damaged: it must hold exactly one settings row.")
                             .arg(db.path()));
    // Another tool may have stored any number: the clock and the reminders
    // keep to the ranges the file window offers, which is also what the
    // next saved setting writes back.
    Settings settings = row.current();
    settings.TimeAdjust = std::clamp(settings.TimeAdjust, -12, 12);
    settings.ReminderAdjust = std::clamp(settings.ReminderAdjust, 0, 60);
    return settings;
}

void writeSettings(Database& db, const Settings& settings)
{
    updateRow(db, settings, settings);
}

}  // namespace qd::store
