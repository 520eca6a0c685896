// Desktop notifications: a short message the desktop shows apart from the
// program's windows, so it is seen on another virtual desktop or behind
// other windows too.
#pragma once

#include <QString>

namespace qd::platform {

class Notifier {
public:
    virtual ~Notifier() = default;
    // Hands the notification to the desktop and returns at once. Where the
    // desktop cannot show notifications nothing happens and nothing is said:
    // they only repeat what a window already shows.
    virtual void notify(const QString& summary, const QString& body) = 0;
};

}  // namespace qd::platform
