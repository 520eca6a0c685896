// Notifications through the freedesktop notification service on a D-Bus
// message bus, the session bus unless another connection is given. The
// session bus is reached at the first notification: connecting may mean
// starting a bus, which a start-up should not wait for.
#pragma once

#include "platform/Notifier.h"

#include <QDBusConnection>

#include <optional>

namespace qd::platform {

class DBusNotifier final : public Notifier {
public:
    DBusNotifier() = default;
    explicit DBusNotifier(const QDBusConnection& bus);
    void notify(const QString& summary, const QString& body) override;

private:
    std::optional<QDBusConnection> bus_;
};

}  // namespace qd::platform
