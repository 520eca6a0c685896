// When the calendar reminds of an appointment, which slots are lit as
// started, and when the snooze reminder and the offer to return to today
// come. No windows and no clock of its own: it is asked with the day's
// appointments, the settings and a moment, so the day view and a program
// without windows answer alike.
#pragma once

#include "shared/Date.h"
#include "store/DayRows.h"
#include "store/Rows.h"

#include <optional>
#include <vector>

namespace qd::reminders {

// The settings the rule works with.
struct ReminderSettings {
    bool on = false;          // the reminder switch
    int leadMinutes = 0;      // minutes before a slot's start its reminder is due, 0..60
    int timeAdjustHours = 0;  // hours added to the computer's clock, -12..12

    // As the calendar's settings row holds them.
    static ReminderSettings of(const store::Settings& row)
    {
        return {row.remindersOn(), row.ReminderAdjust, row.TimeAdjust};
    }
};

class ReminderRule {
public:
    // Minutes another date stays on screen before the offer to return to today.
    static constexpr int ReturnToTodayDelayMinutes = 10;

    explicit ReminderRule(ReminderSettings settings) : settings_(settings) {}

    // The calendar's present moment for the computer's clock `systemNow`.
    Date calendarNow(Date systemNow) const { return systemNow.addHours(settings_.timeAdjustHours); }
    // The computer's clock at a moment of the calendar's clock.
    Date systemTime(Date calendarMoment) const { return calendarMoment.addHours(-settings_.timeAdjustHours); }
    // Whether `day` is today by the calendar clock at `systemNow`.
    bool isToday(Date day, Date systemNow) const { return day.isSameDay(calendarNow(systemNow)); }

    // Slot 0..28 of `day` is lit from its start on, by calendar time.
    static bool isLit(Date day, int slot, Date calendarNow);
    // The moment (calendar time) the reminder of slot 0..28 of `day` falls
    // due: `leadMinutes` before the slot starts.
    Date dueAt(Date day, int slot) const;
    // The reminder of slot 0..28 of `day` is due from dueAt() on, however
    // long ago that was.
    bool isDue(Date day, int slot, Date calendarNow) const { return dueAt(day, slot) <= calendarNow; }

    // The first slot after `lastReminded` (-1: none yet) that is to be
    // reminded, due yet or not; none while reminders are off. The scan never
    // goes back before the last slot reminded.
    std::optional<int> nextToRemind(const store::SlotRows& rows, int lastReminded) const;

    // The first slot after `lastReminded` that shows a title not struck
    // out whose reminder is due; none while reminders are off.
    // Continuation marks and free slots never remind.
    std::optional<int> nextDue(Date day, const store::SlotRows& rows, int lastReminded, Date calendarNow) const;
    // The same for the day's appointments in time order, as the day view shows them.
    std::optional<int> nextDue(Date day, const std::vector<store::Appointment>& appointments, int lastReminded,
                               Date calendarNow) const;

    // While another date is shown, the offer to return to today comes once
    // reminders are on and the computer's clock has reached `offerAt`.
    bool offersReturnToToday(Date systemNow, Date offerAt) const;
    // When the next offer comes after another date was shown or the offer declined.
    static Date nextOfferAt(Date systemNow) { return systemNow.addMinutes(ReturnToTodayDelayMinutes); }
    // The snooze reminder comes once the computer's clock has reached `snoozeUntil`.
    static bool snoozeIsOver(Date systemNow, Date snoozeUntil) { return snoozeUntil <= systemNow; }

private:
    ReminderSettings settings_;
};

}  // namespace qd::reminders
