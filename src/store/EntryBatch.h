// Many new entries added as one write: either every entry that finds its
// place reaches the file, or none does. An entry whose slot or day is taken
// is never written over; it is left out and its outcome says why.
#pragma once

#include "store/Entries.h"

#include <functional>
#include <optional>
#include <vector>

namespace qd::store {

struct BatchAppointment {
    Date day;
    int slot = 0;                      // 0..28
    AppointmentFields fields;
};

struct BatchToDo {
    Date day;
    std::optional<int> row;            // the row to restore when it is free; else the lowest free row
    ToDoFields fields;
};

struct BatchSpecialDay {
    int month = 1;
    int day = 1;
    QString text;
};

struct EntryBatch {
    std::vector<BatchAppointment> appointments;
    std::vector<BatchToDo> toDos;
    std::vector<BatchSpecialDay> specialDays;

    int size() const { return int(appointments.size() + toDos.size() + specialDays.size()); }
};

enum class Placement {
    Added,
    SlotTaken,           // the slot already holds an appointment
    DayFull,             // all 24 to-do rows of the day hold an item
    SpecialDaysFull,     // the calendar holds the most special days it can
    SpecialDayPresent,   // the same name is already a special day on that date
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
// transaction. Throws StoreError; the file is then unchanged.
BatchOutcome addEntries(Database& db, const EntryBatch& batch, BatchMode mode, const BatchProgress& progress = {});

}  // namespace qd::store
