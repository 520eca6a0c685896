// The settings row the program works with, held once for the open calendar
// by the main window: the day view shows it and the file window changes it.
// Every change is written at once, so a crash never loses a setting, and
// everyone who shows a setting is told.
#pragma once

#include "store/Rows.h"

#include <QObject>

namespace qd::store {

class Database;

// The clock adjustment and reminder lead of `settings` become the ones the
// program works with (vars().TimeAdjustHours, vars().ReminderLeadMinutes).
void takeUpSettings(const Settings& settings);

class SettingsHolder : public QObject {
    Q_OBJECT
public:
    // Holds the defaults until the row is first read.
    explicit SettingsHolder(Database& db, QObject* parent = nullptr);

    const Settings& current() const { return current_; }
    // The row as the file holds it now, read again by the day view with the
    // day it shows; nobody is told.
    void setRead(const Settings& row) { current_ = row; }
    // Writes `row` and holds it, takes up its clock
    // adjustment and lead, then tells. StoreError when the file refused it:
    // the held row stays as it was.
    void save(const Settings& row);
    void takeUp() const { takeUpSettings(current_); }

    Database& database() const { return db_; }

signals:
    // A save changed the row; `previous` is the row held before.
    void changed(const qd::store::Settings& previous);

private:
    Database& db_;
    Settings current_;
};

}  // namespace qd::store
