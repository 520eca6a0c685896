// The date pickers of the windows, and the change between their dates and
// the program's own.
#pragma once

#include "shared/Date.h"

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace qd {

// A new date picker with a drop-down calendar that shows `displayFormat`
// (Qt's date format letters) with English day and month names, as every
// other date the program shows.
QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& displayFormat);

QDate toQDate(Date day);
// Midnight of the picked day.
Date toDate(QDate day);

}  // namespace qd
