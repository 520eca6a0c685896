// Today in a calendar, as far as its reminders go: the settings that rule
// them and what each slot shows, read from the file and closed again, so
// the agent holds nothing open while it sleeps.
#pragma once

#include "reminders/ReminderRule.h"
#include "shared/Date.h"
#include "store/DayRows.h"
#include "store/Rows.h"

#include <QString>

#include <array>

namespace qd::agent {

struct ReminderDay {
    store::Settings settings;
    Date calendarNow;  // the computer's clock plus the calendar's hours of adjustment
    Date day;          // today by calendarNow, at midnight
    store::SlotRows rows;  // what each slot shows, as the day view draws it
    std::array<QString, store::AppointmentSlots> details;  // empty where an appointment has none

    reminders::ReminderRule rule() const { return reminders::ReminderRule(reminders::ReminderSettings::of(settings)); }
};

// Reads the calendar at `path` only, as the day view would show today by
// `systemNow`. Throws store::StoreError.
ReminderDay readReminderDay(const QString& path, Date systemNow);

}  // namespace qd::agent
