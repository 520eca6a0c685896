// What a component says in words: its summary and description, and the
// properties the calendar has no field for (location, web address,
// attendees, categories), as lines for the details so that the import
// drops none of them.
#pragma once

#include <libical/ical.h>

#include <QStringList>

namespace qd::ics {

struct ComponentText {
    QString summary;              // on one line
    QString description;
    QStringList extraLines;       // "Location: ...", "URL: ...", "Attendees: ...", "Categories: ..."
};

ComponentText componentText(icalcomponent* component);

}  // namespace qd::ics
