// One typed row per table of the calendar file.
#pragma once

#include "shared/Date.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace qd::store {

constexpr int AppointmentSlots = 29;              // 6:00a .. 8:00p
constexpr int LastSlot = AppointmentSlots - 1;
constexpr int ToDoRows = 24;
constexpr int TitleLimit = 50;                    // characters of an entry's Text

// An entry's Text and Memo as the file held them when the row was read.
// Another program may have stored bytes that are not UTF-8, or a BLOB, which
// the decoded text no longer gives back: while a field still reads as these
// bytes, the entry is found and written by them, never by its decoded text.
struct StoredTexts {
    QByteArray Text;
    QByteArray Memo;
};

struct Appointment {
    std::int64_t rowid = 0;          // 0 until stored
    Date date;                       // the day, at midnight
    Date time;                       // date + 6:00 a.m. + 30 min x FormLocation
    int FormLocation = 0;            // slot 0..28
    int additionaltimeperiods = 0;   // further half-hour slots covered
    QString Text;                    // title, at most 50 characters
    QString Memo;                    // details; meaningful only when Details
    bool Details = false;
    bool Strikethru = false;
    StoredTexts stored;              // empty until read from the file
};

struct ToDoItem {
    std::int64_t rowid = 0;
    Date date;                       // the day, at midnight
    Date time;                       // date + FormLocation hours
    int FormLocation = 0;            // row 0..23
    QString Text;
    QString Memo;
    bool Details = false;
    bool Completed = false;
    StoredTexts stored;              // empty until read from the file
};

struct Settings {
    std::int64_t rowid = 0;
    QString UserName;
    int TimeAdjust = 0;              // hours, -12..12
    int ReminderAdjust = 0;          // minutes, 0..60
    int Reminder = 0;                // -1 on; anything else off
    bool NeverSetUp = false;         // the name has not been asked for yet

    bool remindersOn() const { return Reminder == -1; }
};

struct SpecialDay {
    std::int64_t rowid = 0;
    int Month = 1;
    int Day = 1;
    QString Text;
};

struct HelpPage {
    std::int64_t rowid = 0;
    QString Title;
    QString Text;                    // lines end with CR LF
};

}  // namespace qd::store
