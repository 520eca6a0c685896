// The component the export writes for each kind of entry, under a UID the
// caller chooses: the export names its objects by place, the sync keeps each
// object's own UID. One mapping for both, so that what the sync pushes is
// what an export would write.
#pragma once

#include "ics/ComponentSink.h"
#include "ics/IcalComponent.h"
#include "shared/Date.h"
#include "store/Rows.h"

namespace qd::ics {

// Now, in UTC, as DTSTAMP wants it.
icaltimetype currentStamp();

// The mapping itself: each kind of entry's component, property by property.
void writeAppointment(const store::Appointment& row, const QByteArray& uid, icaltimetype stamp, ComponentSink& out);
void writeToDo(const store::ToDoItem& row, const QByteArray& uid, icaltimetype stamp, ComponentSink& out);
void writeSpecialDay(const store::SpecialDay& row, const QByteArray& uid, icaltimetype stamp, ComponentSink& out);

// The same as libical's objects.
IcalComponent appointmentEvent(const store::Appointment& row, const QByteArray& uid, icaltimetype stamp);
IcalComponent toDoItem(const store::ToDoItem& row, const QByteArray& uid, icaltimetype stamp);
// A yearly all-day event from the special day's date in a leap year.
IcalComponent specialDayEvent(const store::SpecialDay& row, const QByteArray& uid, icaltimetype stamp);
Date specialDayFirstDate(const store::SpecialDay& row);

}  // namespace qd::ics
