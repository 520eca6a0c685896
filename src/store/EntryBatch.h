// Many new entries added as one write: either every entry that finds its
// place reaches the file, or none does. An entry whose slot or day is taken
// is never written over; it is left out and its outcome says why. An entry
// from an object an earlier batch brought (EntryIdentity.h) is not added
// again: it is left as it is, or changed where it stands.
#pragma once

#include "store/EntryIdentity.h"

#include <functional>
#include <optional>
#include <vector>

namespace qd::store {

struct BatchAppointment {
    Date day;
    int slot = 0;                      // 0..28
    AppointmentFields fields;
    ObjectIdentity object;
};

struct BatchToDo {
    Date day;
    std::optional<int> row;            // the row to restore when it is free; else the lowest free row
    ToDoFields fields;
    ObjectIdentity object;
    // The object gave no day: `day` is only a home for it, and an entry an
    // earlier batch placed keeps its own day.
    bool undated = false;
};

struct BatchSpecialDay {
    int month = 1;
    int day = 1;
    QString text;
    ObjectIdentity object;
};

struct EntryBatch {
    std::vector<BatchAppointment> appointments;
    std::vector<BatchToDo> toDos;
    std::vector<BatchSpecialDay> specialDays;

    int size() const { return int(appointments.size() + toDos.size() + specialDays.size()); }
};

enum class Placement {
    Added,
    Updated,             // the object's entry from an earlier batch now holds the object's new contents
    Unchanged,           // the object is as an earlier batch brought it
    SlotTaken,           // the slot already holds an appointment
    DayFull,             // all 24 to-do rows of the day hold an item
    SpecialDaysFull,     // the calendar holds the most special days it can
    SpecialDayPresent,   // the same name is already a special day on that date
    ChangedSince,        // an earlier batch brought the object, and its place now holds an entry changed since
};

// One placement per entry, in the batch's order.
struct BatchOutcome {
    std::vector<Placement> appointments;
    std::vector<Placement> toDos;
    std::vector<Placement> specialDays;
};

enum class BatchMode {
    Write,
    DryRun,   // every entry is placed as for a write, then all is rolled back
};

// Called now and then with the entries done so far and the batch's size.
using BatchProgress = std::function<void(int done, int total)>;

// Appointments first, then to-do items (each in its row when free, else in
// the lowest free row of its day), then special days, all in one
// transaction with the record of the objects they came from. Throws
// StoreError; the file is then unchanged.
BatchOutcome addEntries(Database& db, const EntryBatch& batch, BatchMode mode, const BatchProgress& progress = {});

}  // namespace qd::store
