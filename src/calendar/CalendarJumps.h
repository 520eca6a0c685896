// Where the month view sends the user. Month and year views come and go
// (the year view opens a fresh month view, a step of month may too), so the
// main window connects once to this one program-wide object instead of to
// each window, and a view open when the main window is built anew (another
// calendar file) still reaches the new day view.
#pragma once

#include "shared/Date.h"

#include <QObject>

namespace qd::calendar {

class CalendarJumps : public QObject {
    Q_OBJECT
public:
    static CalendarJumps& instance();

    // Whether a week view answers weekChosen (the main window connects it
    // once the week view is part of the program).
    bool weekViewConnected() const;

signals:
    // Show this day in the day view.
    void dayChosen(qd::Date day);
    // Show the week of this day in the week view.
    void weekChosen(qd::Date day);

private:
    explicit CalendarJumps(QObject* parent);
};

}  // namespace qd::calendar
