#include "shared/DatePicker.h"

#include "shared/WidgetLook.h"

#include <QDateEdit>
#include <QLocale>

namespace qd {

QDateEdit* datePicker(QWidget* parent, const QString& name, const QString& displayFormat)
{
    auto* picker = named<QDateEdit>(parent, name);
    // Day and month names in English, as in every other date the program shows.
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    picker->setDisplayFormat(displayFormat);
    picker->setCalendarPopup(true);
    return picker;
}

QDateEdit* longDatePicker(QWidget* parent, const QString& name)
{
    return datePicker(parent, name, QStringLiteral("dddd, MMMM d, yyyy"));
}

}  // namespace qd
