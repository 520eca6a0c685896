// Changes of the settings the user makes in the day view and the file
// window. A change the file refuses is told to the user and nothing changes.
#pragma once

#include "store/Rows.h"

namespace qd::store {
class SettingsHolder;
}

namespace qd::dayview {

// Saves `changed` as the settings row at once; false, after telling the
// user why, when the file refused it.
bool saveSettings(store::SettingsHolder& settings, const store::Settings& changed);
// Turns the reminders on when they are off and off when they are on.
bool switchReminders(store::SettingsHolder& settings);

}  // namespace qd::dayview
