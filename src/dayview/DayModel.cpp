/*
 * Keeps two recordsets for one day, appointments and to-do items, and works out the drawn rows
 * from them. read() must have succeeded before a write, because the writes use the recordsets
 * directly. A write either selects the entry first or hands its slot or row to a store function;
 * once it has gone through, redraw() rebuilds the rows and signals the view. An exception from the
 * store skips that redraw, except in moveToDo().
 */
#include "dayview/DayModel.h"

#include "shared/Format.h"
#include "store/Queries.h"
#include "store/StoreError.h"

namespace qd::dayview {
namespace {

// Makes the entry in `place` current for a write to it.
template <class Row>
void selectForWrite(store::Recordset<Row>& records, int place, const char* what)
{
    // The search also makes the found entry the current record, which the store calls after it
    // change or delete. A miss throws before anything is written.
    if (!store::findByFormLocation(records, place))
        throw store::StoreError(
            QStringLiteral("The %1 is no longer stored in the calendar file.").arg(QLatin1String(what)),
            store::StoreError::Kind::ChangedElsewhere);
}

}  // namespace

DayModel::DayModel(QObject* parent) : QObject(parent) {}

DayModel::~DayModel() = default;

void DayModel::read(store::Database& db, Date day)
{
    // Both recordsets are built in locals first: if the second one throws, the members still hold
    // the old day with its matching rows.
    auto appointments =
        std::make_unique<store::Recordset<store::Appointment>>(db, store::queries::appointmentsOnDay(day));
    auto toDos = std::make_unique<store::Recordset<store::ToDoItem>>(db, store::queries::toDosOnDay(day));
    appointments_ = std::move(appointments);
    toDos_ = std::move(toDos);
    day_ = day;
    rows_ = store::dayRows(appointments_->rows(), toDos_->rows());
}

QString DayModel::slotTime(int slot) const
{
    return Format(store::slotStart(day_, slot), u"h:Nna/p");
}

std::optional<store::Appointment> DayModel::appointmentAt(int slot)
{
    // The pointer is null before the first read, so isRead() has to be tested first.
    if (!isRead() || !store::findByFormLocation(*appointments_, slot))
        return std::nullopt;
    return appointments_->current();
}

std::optional<store::ToDoItem> DayModel::toDoAt(int row)
{
    if (!isRead() || !store::findByFormLocation(*toDos_, row))
        return std::nullopt;
    return toDos_->current();
}

void DayModel::addAppointment(int slot, const store::AppointmentFields& fields)
{
    store::addAppointment(*appointments_, day_, slot, fields);
    redraw();
}

void DayModel::changeAppointment(int slot, const store::AppointmentFields& fields)
{
    selectForWrite(*appointments_, slot, "appointment");
    store::changeAppointment(*appointments_, fields);
    redraw();
}

void DayModel::moveAppointment(int slot, int target)
{
    selectForWrite(*appointments_, slot, "appointment");
    store::moveAppointmentToSlot(*appointments_, target);
    redraw();
}

void DayModel::deleteAppointment(int slot)
{
    selectForWrite(*appointments_, slot, "appointment");
    appointments_->deleteCurrent();
    appointments_->moveFirst();
    redraw();
}

bool DayModel::strikeOut(int slot)
{
    if (!store::strikeOutAt(*appointments_, slot))
        return false;
    redraw();
    return true;
}

void DayModel::addToDo(int row, const store::ToDoFields& fields)
{
    store::addToDo(*toDos_, day_, row, fields);
    redraw();
}

void DayModel::changeToDo(int row, const store::ToDoFields& fields)
{
    selectForWrite(*toDos_, row, "to-do item");
    store::changeToDo(*toDos_, fields);
    redraw();
}

void DayModel::deleteToDo(int row)
{
    store::deleteAt(*toDos_, row);
    redraw();
}

void DayModel::moveToDo(int row, Date day, int targetRow, const store::ToDoFields& fields)
{
    try {
        store::moveToDo(*toDos_, row, day, targetRow, fields);
    } catch (...) {
        // The recordset was read again to show what the file holds.
        redraw();
        throw;
    }
    redraw();
}

void DayModel::redraw()
{
    // All rows are worked out again, since one write can change several: a moved appointment takes
    // its continuation marks along. The signal comes last so that listeners read the new rows.
    rows_ = store::dayRows(appointments_->rows(), toDos_->rows());
    emit rowsChanged();
}

}  // namespace qd::dayview
