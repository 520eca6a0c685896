// Calendar objects as the sync exchanges them: one object on the server is
// one entry (or, for a recurring event, one entry per occurrence), read as
// the import reads it and written as the export writes it.
#pragma once

#include "ics/DateRange.h"
#include "store/EntryIdentity.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace qd::ics {

// What an entry says, on either side: where it stands and what it holds.
struct EntryContent {
    store::EntryKey key;          // a to-do's row matters only to the calendar
    QString title;
    QString details;              // as stored: lines end with CR LF
    int span = 0;                 // appointment: further slots covered
    bool done = false;            // struck out or ticked

    // The same entry, whatever to-do row it was given.
    bool sameAs(const EntryContent& other) const;
};

struct MappedEntry {
    EntryContent content;
    QString recurrenceId;         // the occurrence's original start; empty for the whole object
    bool rowGiven = false;        // a to-do names the row it stood in (content.key.formLocation)
};

struct MappedObject {
    QString uid;                  // empty: the text holds no event or to-do with a UID
    std::vector<MappedEntry> entries;
    QStringList leftOut;          // what the calendar cannot hold, each with its reason
    // Edits made in Quillday cannot go back into the object: it repeats,
    // or holds several components.
    bool fitsOneEntry = true;
};

// Recurring events are repeated over `recurrences`; a to-do with no day goes
// to `undatedDay`. A text that is no iCalendar maps to nothing.
MappedObject mapObject(const QByteArray& text, const DateRange& recurrences, Date undatedDay);

// A new object holding the entry, as the export writes it.
QByteArray newObject(const QString& uid, const EntryContent& content);

// The server's object with only the properties replaced that the change from
// `before` to `after` touches; everything the calendar cannot show stays as
// it was. Nothing when the object no longer fits the entry (it repeats now,
// holds several components, or a change has no property of its kind).
std::optional<QByteArray> editedObject(const QByteArray& serverText, const EntryContent& before, const EntryContent& after);

}  // namespace qd::ics
