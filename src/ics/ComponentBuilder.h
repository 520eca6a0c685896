// Builds the mapping's component as libical objects.
#pragma once

#include "ics/ComponentSink.h"
#include "ics/IcalComponent.h"

namespace qd::ics {

// Collects the properties of one component in a libical object that the caller takes when the
// calls are done.
class ComponentBuilder : public ComponentSink {
public:
    void begin(icalcomponent_kind kind) override;
    void text(icalproperty_kind kind, const QByteArray& utf8) override;
    void time(icalproperty_kind kind, const icaltimetype& time) override;
    void status(icalproperty_status status) override;
    void transparent() override;
    void everyYear() override;
    void toDoRow(int formLocation) override;
    void end() override {}

    // Moves the component out to the caller, so begin must run again before more properties are
    // added.
    IcalComponent take() { return std::move(component_); }

private:
    void add(icalproperty* property);

    IcalComponent component_{nullptr};
};

}  // namespace qd::ics
