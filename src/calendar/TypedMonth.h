// The year view's month letters: the first letters of a month's name, typed
// into the program's typed-keys buffer, open that month ("JA" January, "F"
// February, "MAR" March, "AP" April, "MAY" May, "JUN" June, "JUL" July,
// "AU" August, "S" September, "O" October, "N" November, "D" December).
#pragma once

#include <QString>

namespace qd::calendar {

// Whether the year view reads this key: A, D, F, J, L, M, N, O, P, R, S, U
// and Y, in either case. Other keys leave the buffer alone.
bool isMonthLetter(QChar key);

struct TypedMonth {
    int month = 0;             // 1..12, or 0 when the buffer opens none
    bool waitForMore = false;  // no month yet, but the letters may go on
};

// What `buffer`, in capitals and ending with the letter just typed, asks
// for. No month and no waiting means the buffer is to be emptied.
TypedMonth typedMonth(const QString& buffer);

}  // namespace qd::calendar
