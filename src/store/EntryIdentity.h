// Which calendar object each imported entry came from, so that importing the
// same file again finds its entries instead of adding them twice. An object
// is its UID, and one occurrence of a recurring object its UID and original
// start. Kept in the table EntryIdentity beside the five tables, keyed by
// where the entry stands (Date and FormLocation, or a special day's Month and
// Day), never by rowid: a VACUUM renumbers rowids. A two-way sync keeps its
// own knowledge of each object (href, ETag) against the same UID.
#pragma once

#include "store/Entries.h"

#include <optional>
#include <vector>

namespace SQLite {
class Database;
}

namespace qd::store {

struct ObjectIdentity {
    QString uid;                  // empty: the object has none and is never recognised
    QString recurrenceId;         // one occurrence's original start; empty for the whole object

    bool known() const { return !uid.isEmpty(); }
};

enum class EntryKind { Appointment, ToDo, SpecialDay };

// Where an entry stands.
struct EntryKey {
    EntryKind kind = EntryKind::Appointment;
    Date date;                    // appointment or to-do: its day
    int formLocation = 0;         // its slot or row
    int month = 0;                // special day
    int day = 0;

    friend bool operator==(const EntryKey&, const EntryKey&) = default;
};

// What an import wrote: where, and a fingerprint of the entry's contents as
// written, which tells whether the user changed the entry since.
struct ImportedEntry {
    EntryKey key;
    QString fingerprint;
};

// The fingerprint of an entry's contents: title, span, strike-out or tick,
// and details (only where the entry says it has them).
QString fingerprintOf(const AppointmentFields& fields);
QString fingerprintOf(const Appointment& row);
QString fingerprintOf(const ToDoFields& fields);
QString fingerprintOf(const ToDoItem& row);
QString fingerprintOfSpecialDay(const QString& text);

// The table, in files made before it (and made anew, its rows kept, where an
// earlier version made it); inside the caller's transaction.
void createEntryIdentityTable(SQLite::Database& db);

// What an earlier import wrote for the object; nothing when it never did.
std::optional<ImportedEntry> importedEntry(Database& db, const ObjectIdentity& object);

// Records that the object's entry now stands at `entry.key`. Any other
// object recorded at that appointment slot or to-do row is forgotten: its
// entry is gone, or the place could not have taken this one.
void rememberImport(Database& db, const ObjectIdentity& object, const ImportedEntry& entry);

// Every whole object (not an occurrence) an import brought: its UID, and
// where its entry stands with the fingerprint of what was written. Empty in
// files no import wrote to.
struct ImportedObject {
    QString uid;
    ImportedEntry entry;
};
std::vector<ImportedObject> importedObjects(Database& db);

}  // namespace qd::store
