#include "store/BlankDatabase.h"

#include "store/Database.h"
#include "store/EntryIdentity.h"
#include "store/RowMapping.h"

#include <QFile>

#include <SQLiteCpp/Transaction.h>

namespace qd::store {

void createBlankDatabase(const QString& path, const QString& schemaSql, const std::vector<HelpPage>& helpPages)
{
    // OPEN_CREATE also opens a file that already exists, so without this the schema would meet the
    // old file's tables.
    QFile::remove(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA journal_mode = DELETE");
    db.exec("PRAGMA application_id = " + std::to_string(ApplicationId));
    db.exec("PRAGMA user_version = " + std::to_string(SchemaVersion));
    SQLite::Transaction transaction(db);
    db.exec(schemaSql.toStdString());
    createEntryIdentityTable(db);
    Settings settings;
    settings.NeverSetUp = true;
    insertInto(db, settings);
    for (const HelpPage& page : helpPages)
        insertInto(db, page);
    transaction.commit();
}

}  // namespace qd::store
