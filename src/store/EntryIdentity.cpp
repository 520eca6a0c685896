/*
 * Keeps a table that links each imported object to the place of its entry and to a hash of the
 * contents it had. rememberImport writes the rows, and the two readers turn them back into keys
 * and fingerprints; a caller can compare a stored fingerprint with one made from the present row
 * to see whether the entry has changed. createEntryIdentityTable must have run before
 * rememberImport or importedEntry, which use the table without looking for it, while
 * importedObjects returns an empty list when it is absent.
 */
#include "store/EntryIdentity.h"

#include "store/Connection.h"
#include "store/Database.h"
#include "store/SqliteFailure.h"

#include <QCryptographicHash>
#include <QStringList>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace qd::store {
namespace {

// Kinds as the table stores them; the export names its UIDs the same way.
const char* kindName(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Appointment: return "appointment";
    case EntryKind::ToDo: return "todo";
    case EntryKind::SpecialDay: return "special-day";
    }
    return "";
}

// Tries the names kindName gives, so the spellings stand in one place. Other names give nullopt,
// and the readers below pass over such rows.
std::optional<EntryKind> kindNamed(const std::string& name)
{
    for (EntryKind kind : {EntryKind::Appointment, EntryKind::ToDo, EntryKind::SpecialDay})
        if (name == kindName(kind))
            return kind;
    return std::nullopt;
}

QString fingerprint(std::initializer_list<QString> parts)
{
    // Unit separators keep "a" + "bc" apart from "ab" + "c". Hashed part by
    // part: the same bytes as the parts joined.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& part : parts) {
        // Compares addresses, not texts, so a later part equal to the first still gets its
        // separator.
        if (&part != parts.begin())
            hash.addData("\x1f");
        hash.addData(part.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString flag(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

// Memo counts only while Details is set; text left in Memo without the flag hashes as no details.
template <class Row>
QString detailsOf(const Row& row)
{
    return row.Details ? row.Memo : QString();
}

// Appointments and to-do items are placed by Date and FormLocation, special days by Month and Day.
bool isEntryOfTheGrid(EntryKind kind) { return kind != EntryKind::SpecialDay; }

}  // namespace

// The kind's name comes first, so a to-do item with the same text hashes differently. Day and slot
// are left out: moving an entry keeps its fingerprint. Changing the parts or their order would
// stop new fingerprints from matching stored ones.
QString fingerprintOf(const AppointmentFields& fields)
{
    return fingerprint({QStringLiteral("appointment"), fields.text, QString::number(fields.additionalTimePeriods),
                        flag(fields.strikethru), fields.details});
}

// Goes through the overload for fields, so a stored row and incoming fields with equal contents
// give equal fingerprints.
QString fingerprintOf(const Appointment& row)
{
    return fingerprintOf(AppointmentFields{row.Text, row.additionaltimeperiods, row.Strikethru, detailsOf(row)});
}

QString fingerprintOf(const ToDoFields& fields)
{
    return fingerprint({QStringLiteral("todo"), fields.text, flag(fields.completed), fields.details});
}

QString fingerprintOf(const ToDoItem& row)
{
    return fingerprintOf(ToDoFields{row.Text, row.Completed, detailsOf(row)});
}

QString fingerprintOfSpecialDay(const QString& text) { return fingerprint({QStringLiteral("special-day"), text}); }

void createEntryIdentityTable(SQLite::Database& db)
{
    // Files made before listed the kinds with IN, which SQLite checks by
    // building a temporary index of the list for every row written: a fifth
    // of an import's time. Such a table is made anew, its rows kept.
    SQLite::Statement definition(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'EntryIdentity'");
    // Searches the CREATE statement that SQLite keeps as text. With no table there is no row and
    // the result is false; the definition below lacks the phrase, so a table made anew is not
    // converted again.
    const bool listsKinds = definition.executeStep() && definition.getColumn(0).getString().find("Kind IN (") != std::string::npos;
    // Ends the read of the schema, since SQLite can refuse to drop a table while a statement is
    // still active.
    definition.reset();
    // Frees the name; otherwise CREATE TABLE IF NOT EXISTS would find the old table and do
    // nothing.
    if (listsKinds)
        db.exec("ALTER TABLE EntryIdentity RENAME TO EntryIdentityBefore");
    // The last CHECK compares two truth values: a special day with a Date gives 1 = 0 and is
    // refused, a to-do item with a Date and no Month gives 0 = 0 and passes. RecurrenceId is ''
    // rather than NULL because UNIQUE treats NULLs as different from each other.
    db.exec("CREATE TABLE IF NOT EXISTS EntryIdentity ("
            " Kind         TEXT    NOT NULL CHECK (Kind = 'appointment' OR Kind = 'todo' OR Kind = 'special-day'),"
            " Date         INTEGER,"
            " FormLocation INTEGER,"
            " Month        INTEGER,"
            " Day          INTEGER,"
            " Uid          TEXT    NOT NULL,"
            " RecurrenceId TEXT    NOT NULL DEFAULT '',"
            " Fingerprint  TEXT    NOT NULL,"
            " CHECK ((Kind = 'special-day') = (Month IS NOT NULL AND Day IS NOT NULL AND Date IS NULL)),"
            " UNIQUE (Uid, RecurrenceId))");
    if (listsKinds) {
        // One list names the columns for both halves of the copy, so values land in the right
        // place whatever the old column order.
        const char* columns = "Kind, Date, FormLocation, Month, Day, Uid, RecurrenceId, Fingerprint";
        db.exec(std::string("INSERT INTO EntryIdentity (") + columns + ") SELECT " + columns + " FROM EntryIdentityBefore");
        db.exec("DROP TABLE EntryIdentityBefore");
    }
    // Comes after the drop: an index follows its renamed table and keeps its name, so until then
    // IF NOT EXISTS could find the old one and skip this.
    db.exec("CREATE INDEX IF NOT EXISTS EntryIdentityByPlace ON EntryIdentity (Date, FormLocation)");
}

std::optional<ImportedEntry> importedEntry(Database& db, const ObjectIdentity& object)
{
    try {
        CachedStatement lookup(db, "SELECT Kind, Date, FormLocation, Month, Day, Fingerprint FROM EntryIdentity "
                                   "WHERE Uid = ? AND RecurrenceId = ?");
        SQLite::Statement& query = *lookup;
        query.bind(1, object.uid.toStdString());
        query.bind(2, object.recurrenceId.toStdString());
        if (!query.executeStep())
            return std::nullopt;
        const std::optional<EntryKind> kind = kindNamed(query.getColumn(0).getString());
        if (!kind)
            return std::nullopt;
        ImportedEntry entry;
        entry.key.kind = *kind;
        // NULL columns read as 0, so kind decides which fields count: date and formLocation for
        // the grid, month and day for a special day.
        entry.key.date = Date::fromDayNumber(query.getColumn(1).getInt64());
        entry.key.formLocation = query.getColumn(2).getInt();
        entry.key.month = query.getColumn(3).getInt();
        entry.key.day = query.getColumn(4).getInt();
        entry.fingerprint = QString::fromStdString(query.getColumn(5).getString());
        return entry;
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

void rememberImport(Database& db, const ObjectIdentity& object, const ImportedEntry& entry)
{
    const EntryKey& key = entry.key;
    try {
        if (isEntryOfTheGrid(key.kind)) {
            // Uniqueness covers the object, not the place. If object A was recorded in a to-do row
            // and B is now recorded there, A's record must go or both would claim the row. Kind is
            // compared too, so an appointment's record with the same numbers stays.
            CachedStatement forget(db, "DELETE FROM EntryIdentity WHERE Date = ? AND FormLocation = ? AND Kind = ?");
            forget->bind(1, key.date.wholeDay());
            forget->bind(2, key.formLocation);
            forget->bind(3, kindName(key.kind));
            forget->exec();
        }
        // REPLACE removes the row with the same Uid and RecurrenceId, so an object that moved
        // keeps a single record, with its new place.
        CachedStatement statement(db, "INSERT OR REPLACE INTO EntryIdentity "
                                      "(Kind, Date, FormLocation, Month, Day, Uid, RecurrenceId, Fingerprint) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        SQLite::Statement& remember = *statement;
        remember.bind(1, kindName(key.kind));
        // Only the pair that fits the kind is bound; a special day with a Date would fail the
        // table's CHECK.
        if (isEntryOfTheGrid(key.kind)) {
            remember.bind(2, key.date.wholeDay());
            remember.bind(3, key.formLocation);
        } else {
            remember.bind(4, key.month);
            remember.bind(5, key.day);
        }
        remember.bind(6, object.uid.toStdString());
        remember.bind(7, object.recurrenceId.toStdString());
        remember.bind(8, entry.fingerprint.toStdString());
        remember.exec();
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
}

std::vector<ImportedObject> importedObjects(Database& db)
{
    std::vector<ImportedObject> objects;
    try {
        // Asked first because preparing a query on a table that does not exist throws.
        if (!Connection::of(db).tableExists("EntryIdentity"))
            return objects;
        // Objects with a recurrence id are left out, so each Uid appears at most once. The order
        // of the rows is not specified.
        SQLite::Statement query(Connection::of(db), "SELECT Kind, Date, FormLocation, Month, Day, Uid, Fingerprint FROM EntryIdentity "
                                          "WHERE RecurrenceId = ''");
        while (query.executeStep()) {
            const std::optional<EntryKind> kind = kindNamed(query.getColumn(0).getString());
            if (!kind)
                continue;
            EntryKey key;
            key.kind = *kind;
            key.date = Date::fromDayNumber(query.getColumn(1).getInt64());
            key.formLocation = query.getColumn(2).getInt();
            key.month = query.getColumn(3).getInt();
            key.day = query.getColumn(4).getInt();
            objects.push_back({QString::fromStdString(query.getColumn(5).getString()),
                               {key, QString::fromStdString(query.getColumn(6).getString())}});
        }
    } catch (const SQLite::Exception& e) {
        throw storeFailure(e);
    }
    return objects;
}

}  // namespace qd::store
