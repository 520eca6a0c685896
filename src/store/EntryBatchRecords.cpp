/*
 * Writes batch entries as QDataStream records and reads them back. Each add appends one record to
 * the spool of its kind; the matching forEach rebuilds the entries one at a time and passes each
 * to the visitor with a running index. The records carry no field names, so a reader must take the
 * fields in the same order and widths as the writer put them, and a change to one side needs the
 * same change on the other. The vector-returning methods collect what these readers visit.
 */
#include "store/EntryBatch.h"

namespace qd::store {
namespace {

void writeDay(QDataStream& out, Date day) { out << qint64(day.secondsSinceEpoch()); }

Date readDay(QDataStream& in)
{
    qint64 seconds = 0;
    in >> seconds;
    return Date::fromSeconds(seconds);
}

// Both values are texts, so a swap here without the same swap in readObject would go unnoticed by
// the compiler.
void writeObject(QDataStream& out, const ObjectIdentity& object)
{
    writeText(out, object.uid);
    writeText(out, object.recurrenceId);
}

ObjectIdentity readObject(QDataStream& in)
{
    ObjectIdentity object;
    object.uid = readText(in);
    object.recurrenceId = readText(in);
    return object;
}

// Callers name Entry because it cannot be deduced from the arguments. `read` is a forEach method
// wrapped in a lambda, and each visited entry is copied because the reader's own entry ends with
// its record.
template <class Entry, class Read>
std::vector<Entry> allOf(qsizetype count, Read read)
{
    std::vector<Entry> entries;
    entries.reserve(std::size_t(count));
    read([&entries](qsizetype, const Entry& entry) { entries.push_back(entry); });
    return entries;
}

}  // namespace

void EntryBatch::add(const BatchAppointment& entry)
{
    appointments_.append([&entry](QDataStream& out) {
        writeDay(out, entry.day);
        out << qint32(entry.slot) << qint32(entry.fields.additionalTimePeriods) << entry.fields.strikethru;
        writeText(out, entry.fields.text);
        writeText(out, entry.fields.details);
        writeObject(out, entry.object);
    });
}

void EntryBatch::add(const BatchToDo& entry)
{
    toDos_.append([&entry](QDataStream& out) {
        writeDay(out, entry.day);
        // The row number is written even when there is none, so that each record has the same
        // shape: no row gives false and 0, while row 0 gives true and 0.
        out << entry.row.has_value() << qint32(entry.row.value_or(0)) << entry.fields.completed << entry.undated;
        writeText(out, entry.fields.text);
        writeText(out, entry.fields.details);
        writeObject(out, entry.object);
    });
}

void EntryBatch::add(const BatchSpecialDay& entry)
{
    specialDays_.append([&entry](QDataStream& out) {
        out << qint32(entry.month) << qint32(entry.day);
        writeText(out, entry.text);
        writeObject(out, entry.object);
    });
}

void EntryBatch::forEachAppointment(const std::function<void(qsizetype, const BatchAppointment&)>& visit) const
{
    // Lives outside the lambda, so the count runs on from record to record, starting at 0.
    qsizetype index = 0;
    appointments_.read([&](QDataStream& in) {
        BatchAppointment entry;
        entry.day = readDay(in);
        // The locals are qint32 to match the casts in add; the entry's own fields are filled from
        // them afterwards.
        qint32 slot = 0;
        qint32 span = 0;
        in >> slot >> span >> entry.fields.strikethru;
        entry.slot = slot;
        entry.fields.additionalTimePeriods = span;
        entry.fields.text = readText(in);
        entry.fields.details = readText(in);
        entry.object = readObject(in);
        visit(index++, entry);
    });
}

void EntryBatch::forEachToDo(const std::function<void(qsizetype, const BatchToDo&)>& visit) const
{
    qsizetype index = 0;
    toDos_.read([&](QDataStream& in) {
        BatchToDo entry;
        entry.day = readDay(in);
        bool hasRow = false;
        qint32 row = 0;
        in >> hasRow >> row >> entry.fields.completed >> entry.undated;
        // Without the flag the optional stays empty, so the 0 written in its place is not taken
        // for a wish for row 0.
        if (hasRow)
            entry.row = row;
        entry.fields.text = readText(in);
        entry.fields.details = readText(in);
        entry.object = readObject(in);
        visit(index++, entry);
    });
}

void EntryBatch::forEachSpecialDay(const std::function<void(qsizetype, const BatchSpecialDay&)>& visit) const
{
    qsizetype index = 0;
    specialDays_.read([&](QDataStream& in) {
        BatchSpecialDay entry;
        qint32 month = 0;
        qint32 day = 0;
        in >> month >> day;
        entry.month = month;
        entry.day = day;
        entry.text = readText(in);
        entry.object = readObject(in);
        visit(index++, entry);
    });
}

std::vector<BatchAppointment> EntryBatch::appointments() const
{
    return allOf<BatchAppointment>(appointmentCount(), [this](const auto& visit) { forEachAppointment(visit); });
}

std::vector<BatchToDo> EntryBatch::toDos() const
{
    return allOf<BatchToDo>(toDoCount(), [this](const auto& visit) { forEachToDo(visit); });
}

std::vector<BatchSpecialDay> EntryBatch::specialDays() const
{
    return allOf<BatchSpecialDay>(specialDayCount(), [this](const auto& visit) { forEachSpecialDay(visit); });
}

}  // namespace qd::store
