// Many new entries added as one write: either every entry that finds its
// place reaches the file, or none does. An entry whose slot or day is taken
// is never written over; it is left out and its outcome says why. An entry
// from an object an earlier batch brought (EntryIdentity.h) is not added
// again: it is left as it is, or changed where it stands.
#pragma once

#include "store/EntryIdentity.h"
#include "store/RecordSpool.h"

#include <cstdint>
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

// The entries of each kind in the order they were added, kept in a
// RecordSpool: what a batch holds in memory does not grow with its size.
class EntryBatch {
public:
    void add(const BatchAppointment& entry);
    void add(const BatchToDo& entry);
    void add(const BatchSpecialDay& entry);

    int size() const { return int(appointments_.count() + toDos_.count() + specialDays_.count()); }
    qsizetype appointmentCount() const { return appointments_.count(); }
    qsizetype toDoCount() const { return toDos_.count(); }
    qsizetype specialDayCount() const { return specialDays_.count(); }

    // Each entry of the kind with its index, in the batch's order. Throws StoreError.
    void forEachAppointment(const std::function<void(qsizetype, const BatchAppointment&)>& visit) const;
    void forEachToDo(const std::function<void(qsizetype, const BatchToDo&)>& visit) const;
    void forEachSpecialDay(const std::function<void(qsizetype, const BatchSpecialDay&)>& visit) const;

    // Every entry of the kind at once, for a batch known to be small.
    std::vector<BatchAppointment> appointments() const;
    std::vector<BatchToDo> toDos() const;
    std::vector<BatchSpecialDay> specialDays() const;

private:
    RecordSpool appointments_;
    RecordSpool toDos_;
    RecordSpool specialDays_;
};

enum class Placement : std::uint8_t {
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
// transaction with the record of the objects they came from. An
// appointment or to-do item left out for want of room is tried again at the
// end when an object that moved (in the calendar, or to another kind of
// entry) has left its slot or day since. Throws StoreError; the file is
// then unchanged.
BatchOutcome addEntries(Database& db, const EntryBatch& batch, BatchMode mode, const BatchProgress& progress = {});

}  // namespace qd::store
