// The variables every window shares. Windows hand results to each other
// through these (a modal picker's choice, a pending jump, the loaded
// special days), so they keep their agreed names and ranges.
#pragma once

#include "shared/Date.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qd {

using Byte = std::uint8_t;
using Integer = std::int16_t;

struct ProgramVariables {
    static constexpr int SpecialDayCapacity = 50;
    static constexpr int CopyTargetCapacity = 255;
    static constexpr int SearchHitCapacity = 256;

    QString DatabasePath;                // full path of the open database
    Byte DbNotFoundChoice = 0;           // 1 restore, 2 locate, 3 quit
    Date DisplayDate;                    // the date the day view shows
    QString TypedDigits;                 // keys typed on a view, expiring after 2 s
    Integer TimeAdjustHours = 0;         // hours added to the computer's clock, -12..12
    Byte ReminderLeadMinutes = 0;        // minutes before a slot's start, 0..60
    Integer LastRemindedSlot = -1;       // -1 none, else 0..28
    Byte RemindedRow = 0;                // slot flagged by the last reminder, 0..28
    Date ReturnToTodayAt;                // computer's clock; zero is long past
    bool ReturnToTodayDeclined = false;
    bool ReminderStruckOut = false;
    Date SnoozeUntil;                    // computer's clock
    QString SnoozeText;
    Byte SnoozeMinutes = 5;              // 1..60
    bool IsNewEntry = false;
    Byte SelectedRow = 0;
    bool ChangingTime = false;
    Date NewStartTime;
    Byte NewStartRow = 0;
    bool NewStartCancelled = false;
    bool CopyingAppointment = false;
    std::array<Date, CopyTargetCapacity> CopyTargetDates{};
    Byte CopyTargetCount = 0;            // leading entries of CopyTargetDates in use
    Date MonthViewMonth;                 // first day of the month shown
    Integer YearViewYear = 0;
    Date WeekViewDate;
    bool WeekShowsAppointments = true;
    Byte WeekGoToRow = 0;
    bool WeekGoToPending = false;
    std::array<Byte, SpecialDayCapacity> SpecialDayMonths{};
    std::array<Byte, SpecialDayCapacity> SpecialDayDays{};
    std::array<QString, SpecialDayCapacity> SpecialDayNames{};
    Integer SpecialDayLast = -1;         // last loaded index, -1 when empty
    std::array<Byte, SearchHitCapacity> SearchHitRows{};
    std::array<Date, SearchHitCapacity> SearchHitDates{};
    Byte SearchHitLast = 0;
    Byte SearchHitChosen = 0;
    bool SearchListFull = false;
    bool SearchHitsAreAppointments = false;
    bool SearchJumpPending = false;
    Integer PrintedLineCount = 0;        // body lines on the current page
    Byte PrintChoice = 0;                // 0 none, 1 detailed listing, 2 window image
    bool DataArchived = false;
    Integer HelpTopicPosition = 0;
};

// The program's one instance.
ProgramVariables& vars();
// Back to the start values (tests, and a fresh start-up on another database).
void resetProgramVariables();

}  // namespace qd
