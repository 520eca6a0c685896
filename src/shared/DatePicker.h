// The date pickers of the windows: English day and month names, a calendar
// that drops down, and the conversions between the picker's dates and ours.
#pragma once

#include "shared/Date.h"

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace qd {

// A new date picker showing its date in `displayFormat` (Qt's pattern).
QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& displayFormat);
// A new date picker showing its date in full: "Tuesday, December 15, 2026".
// The search's and the range print's pickers are of this kind.
QDateEdit* longDatePicker(QWidget* parent, const QString& name);

inline QDate toQDate(Date day) { return QDate(day.year(), int(day.month()), int(day.day())); }
inline Date toDate(QDate day) { return Date::fromYmd(day.year(), unsigned(day.month()), unsigned(day.day())); }

}  // namespace qd
