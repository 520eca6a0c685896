#include "store/SettingsRow.h"

#include "store/Database.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "store/StoreError.h"

namespace qd::store {

Settings readSettings(Database& db)
{
    Recordset<Settings> row(db, queries::settingsRow());
    if (row.recordCount() != 1)
        throw StoreError(QStringLiteral("The Quillday calendar \"%1\" is damaged: it must hold exactly one settings row.")
                             .arg(db.path()));
    return row.current();
}

void writeSettings(Database& db, const Settings& settings)
{
    updateRow(db, settings, settings);
}

}  // namespace qd::store
