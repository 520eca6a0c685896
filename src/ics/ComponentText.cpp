/*
 * Gathers the readable text of a libical component: title, description, and one labelled line for
 * each of location, URL, attendees and categories that has a value. componentText passes each kind
 * with a small getter to valuesOf, which tidies the values and drops empty ones, and addLine joins
 * them.
 */
#include "ics/ComponentText.h"

namespace qd::ics {
namespace {

QString textOf(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Every value of the properties of `kind`, in the file's order.
QStringList valuesOf(icalcomponent* component, icalproperty_kind kind, QString (*valueOf)(icalproperty*))
{
    QStringList values;
    // libical keeps the position of this walk inside the component, so valueOf must not start
    // another walk over the same component's properties.
    for (icalproperty* p = icalcomponent_get_first_property(component, kind); p;
         p = icalcomponent_get_next_property(component, kind)) {
        const QString value = valueOf(p).simplified();
        if (!value.isEmpty())
            values << value;
    }
    return values;
}

// "Ana Lopez <ana@example.com>", or the bare address when no name is given.
QString attendee(icalproperty* property)
{
    QString address = textOf(icalproperty_get_attendee(property));
    // The scheme is matched in upper or lower case and its seven characters are cut, so "MAILTO:x"
    // becomes "x".
    if (address.startsWith(u"mailto:", Qt::CaseInsensitive))
        address = address.mid(7);
    icalparameter* name = icalproperty_get_first_parameter(property, ICAL_CN_PARAMETER);
    const QString shownName = name ? textOf(icalparameter_get_cn(name)).simplified() : QString();
    return shownName.isEmpty() ? address : QStringLiteral("%1 <%2>").arg(shownName, address);
}

void addLine(QStringList& lines, const char* label, const QStringList& values)
{
    // A kind with no values adds no line, so no label stands alone; two categories, Work and
    // Travel, give "Categories: Work, Travel".
    if (!values.isEmpty())
        lines << QStringLiteral("%1: %2").arg(QLatin1String(label), values.join(QStringLiteral(", ")));
}

}  // namespace

ComponentText componentText(icalcomponent* component)
{
    // The title is brought onto one line, while the description keeps its line breaks.
    ComponentText text{textOf(icalcomponent_get_summary(component)).simplified(),
                       textOf(icalcomponent_get_description(component)), {}};
    addLine(text.extraLines, "Location", valuesOf(component, ICAL_LOCATION_PROPERTY, [](icalproperty* p) {
                return textOf(icalproperty_get_location(p));
            }));
    addLine(text.extraLines, "URL", valuesOf(component, ICAL_URL_PROPERTY, [](icalproperty* p) {
                return textOf(icalproperty_get_url(p));
            }));
    addLine(text.extraLines, "Attendees", valuesOf(component, ICAL_ATTENDEE_PROPERTY, attendee));
    addLine(text.extraLines, "Categories", valuesOf(component, ICAL_CATEGORIES_PROPERTY, [](icalproperty* p) {
                return textOf(icalproperty_get_categories(p));
            }));
    return text;
}

}  // namespace qd::ics
