// Owns one libical component tree and frees it with its owner.
#pragma once

#include <libical/ical.h>

#include <QByteArray>

#include <memory>

namespace qd::ics {

class IcalComponent {
public:
    explicit IcalComponent(icalcomponent* component) : component_(component) {}
    icalcomponent* get() const { return component_.get(); }
    explicit operator bool() const { return bool(component_); }
    // The component as iCalendar text: folded lines ending in CR LF.
    QByteArray text() const;

private:
    struct Free {
        void operator()(icalcomponent* component) const { icalcomponent_free(component); }
    };
    std::unique_ptr<icalcomponent, Free> component_;
};

}  // namespace qd::ics
