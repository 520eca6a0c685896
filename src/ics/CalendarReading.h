// What an iCalendar file holds, turned into entries for the calendar:
// timed events into appointments (or to-do items when they start outside
// the day's slots), all-day events and to-dos into to-do items, yearly
// all-day events into special days. Nothing is placed yet: the store decides
// what fits. Each entry carries the object it came from (UID, and the
// original start of one occurrence), so that a second import of the same
// file is recognised.
#pragma once

#include "ics/DateRange.h"
#include "store/EntryBatch.h"

#include <QByteArray>
#include <QStringList>

class QIODevice;

#include <functional>
#include <stdexcept>

namespace qd::ics {

// The text is not iCalendar at all; nothing of it can be trusted.
class NotICalendar : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReadCalendar {
    store::EntryBatch batch;
    // What the report names the batch's entries by, in its order: the
    // start of each appointment as the file gives it, and the full title of
    // each appointment and special day (a title cut to the calendar's limit
    // is named in full). The names themselves are made only for the few
    // entries the report lists.
    store::RecordSpool appointmentNames;
    store::RecordSpool specialDayNames;
    // What was left out before placing, each with its reason.
    QStringList unreadable;
    // Recurring events with no occurrence on the days of the recurrences.
    QStringList noOccurrence;
    // Alarms of the file's events and to-dos: the calendar has none of its
    // own (its reminders follow one lead time for every appointment).
    int alarmsLeftOut = 0;
    // To-dos that gave no day, placed on the day chosen for them.
    int undatedToDos = 0;
    Date undatedDay;
};

// How the report names the entries of the batch that `wanted` picks by
// their index: day, time and title, in the batch's order. Throws StoreError.
using EntryWanted = std::function<bool(qsizetype index)>;
QStringList appointmentLabels(const ReadCalendar& read, const EntryWanted& wanted);
QStringList toDoLabels(const ReadCalendar& read, const EntryWanted& wanted);
QStringList specialDayLabels(const ReadCalendar& read, const EntryWanted& wanted);

// Recurring events are expanded only over the days of `recurrences`; a
// to-do with no due date (nor start) goes to `undatedDay`. `in` is read
// twice from its start, one line at a time (a file, or a buffer), and is
// never held whole; the entries go to temporary files as they are read.
// Throws NotICalendar and StoreError.
ReadCalendar readCalendar(QIODevice& in, const DateRange& recurrences, Date undatedDay);
ReadCalendar readCalendar(const QByteArray& text, const DateRange& recurrences, Date undatedDay);

}  // namespace qd::ics
