// What the windows that work on the shown day may ask of the day view: the
// day, its entries and the rows drawn for them. The editors write an entry to
// the file through the day's recordsets, then draw it here, so the view needs
// no reload after an edit.
#pragma once

#include "shared/Date.h"
#include "store/Recordset.h"
#include "store/Rows.h"

#include <QString>

#include <array>

namespace qd::dayview {

// A slot row's text: empty (free), ContinuationMark (an extra half-hour of
// an appointment above it, also free) or the title of the appointment that
// starts there.
using SlotTexts = std::array<QString, store::AppointmentSlots>;

inline const QString ContinuationMark = QStringLiteral("v v v v v");

inline bool isFreeSlotText(const QString& text)
{
    return text.isEmpty() || text == ContinuationMark;
}

class DayPage {
public:
    virtual Date shownDate() const = 0;
    virtual QString userName() const = 0;
    // The caption of slot 0..28, as "6:30a".
    virtual QString slotTime(int slot) const = 0;

    // The shown day's entries in time order; writes through them reach the file at once.
    virtual store::Recordset<store::Appointment>& appointments() = 0;
    virtual store::Recordset<store::ToDoItem>& toDoItems() = 0;

    virtual SlotTexts slotTexts() const = 0;
    // New texts for the slot rows (marks added or cleared); strike-out and
    // details boxes stay.
    virtual void setSlotTexts(const SlotTexts& texts) = 0;
    // The row of `slot` shows a title (empty: free) with its strike-out and details box.
    virtual void showAppointment(int slot, const QString& title, bool struck, bool details) = 0;

    virtual QString toDoText(int row) const = 0;
    virtual void showToDo(int row, const QString& title, bool completed, bool details) = 0;

    // The file no longer holds what the view shows: the day is read again
    // once the window that found out has closed.
    virtual void reloadDay() = 0;
    // The reminded row and the program icon stop flashing.
    virtual void stopReminderFlash() = 0;
    // Shows another day (a jump from a calendar view or a search hit).
    virtual void showDate(Date day) = 0;

protected:
    ~DayPage() = default;
};

}  // namespace qd::dayview
