/*
 * Gives the shared writeEntry the appointment editor's wording for a taken slot, with the slot's
 * time filled in, and hands its outcome back unchanged.
 */
#include "editing/AppointmentWriting.h"

namespace qd::editing {

WriteOutcome writeAppointment(const std::function<void()>& write, const QString& slotTime)
{
    // The texts are put together before the write runs, even when it then succeeds.
    return writeEntry(write,
                      QStringLiteral("Another appointment is already stored at %1 on this day. It was put there "
                                     "after the day was shown, so nothing was changed.")
                          .arg(slotTime),
                      QStringLiteral("Slot taken"),
                      QStringLiteral("This window stays open so that nothing you typed is lost. When you close it, "
                                     "the day is shown again as stored."));
}

}  // namespace qd::editing
