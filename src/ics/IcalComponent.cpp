/*
 * Writes the held component as text, copying libical's buffer before freeing it.
 */
#include "ics/IcalComponent.h"

#include <cstdlib>

namespace qd::ics {

QByteArray IcalComponent::text() const
{
    char* text = icalcomponent_as_ical_string_r(component_.get());
    QByteArray bytes(text);
    std::free(text);
    return bytes;
}

}  // namespace qd::ics
