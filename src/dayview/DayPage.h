// What the windows that work on the shown day may ask of the day view: the
// day and its user, and the model of the day. The editors write an entry
// through the model, which draws it in the view, so the view needs no
// reload after an edit.
#pragma once

#include "shared/Date.h"

#include <QString>

namespace qd::dayview {

class DayModel;

class DayPage {
public:
    virtual Date shownDate() const = 0;
    virtual QString userName() const = 0;

    // The shown day's entries and rows; every write to the day goes through it.
    virtual DayModel& day() = 0;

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
