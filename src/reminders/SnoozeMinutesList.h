// The snooze list of both reminder windows: the minutes 1 to 60, one of them
// always selected.
#pragma once

#include <QListWidget>

namespace qd::reminders {

class SnoozeMinutesList final : public QListWidget {
    Q_OBJECT
public:
    static constexpr int MostMinutes = 60;

    // Filled with "1" to "60" and preselecting vars().SnoozeMinutes; a value
    // outside 1..60 selects the nearer end.
    explicit SnoozeMinutesList(QWidget* parent);

    // The selected minutes, 1..60.
    int minutes() const;
};

}  // namespace qd::reminders
