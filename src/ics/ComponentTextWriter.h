// Writes the mapping's component as iCalendar text, byte for byte as
// libical writes the same component (tst_icscomponenttext holds the two
// side by side), without building libical's objects: an export writes more
// than a hundred thousand components, and building, writing and freeing
// each in libical took most of its time.
#pragma once

#include "ics/ComponentSink.h"

#include <string>

namespace qd::ics {

class ComponentTextWriter : public ComponentSink {
public:
    // The text is added to the end of `out`.
    explicit ComponentTextWriter(QByteArray& out) : out_(out) {}

    void begin(icalcomponent_kind kind) override;
    void text(icalproperty_kind kind, const QByteArray& utf8) override;
    void time(icalproperty_kind kind, const icaltimetype& time) override;
    void status(icalproperty_status status) override;
    void transparent() override;
    void everyYear() override;
    void toDoRow(int formLocation) override;
    void end() override;

private:
    void property(const char* name, std::string_view value);
    void writeLine();

    QByteArray& out_;
    std::string line_;       // the property being written, before it is folded
    icalcomponent_kind kind_ = ICAL_NO_COMPONENT;
};

}  // namespace qd::ics
