// Date pickers: a date box with a drop-down calendar, in English as every
// other date the program shows, and the conversions between its dates and
// the program's.
#pragma once

#include "shared/Date.h"

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace qd {

QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& displayFormat);

QDate toQDate(Date day);
Date toDate(QDate day);

}  // namespace qd
