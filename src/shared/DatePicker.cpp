#include "shared/DatePicker.h"

#include "shared/WidgetLook.h"

#include <QDateEdit>
#include <QLocale>

namespace qd {

QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& displayFormat)
{
    auto* picker = named<QDateEdit>(parent, name);
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    picker->setDisplayFormat(displayFormat);
    picker->setCalendarPopup(true);
    return picker;
}

QDate toQDate(Date day)
{
    return QDate(day.year(), int(day.month()), int(day.day()));
}

Date toDate(QDate day)
{
    return Date::fromYmd(day.year(), unsigned(day.month()), unsigned(day.day()));
}

}  // namespace qd
