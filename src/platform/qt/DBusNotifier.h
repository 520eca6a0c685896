// Notifications through the freedesktop notification service on a D-Bus
// message bus, the session bus unless another connection is given.
#pragma once

#include "platform/Notifier.h"

#include <QDBusConnection>

namespace qd::platform {

class DBusNotifier final : public Notifier {
public:
    explicit DBusNotifier(const QDBusConnection& bus = QDBusConnection::sessionBus());
    void notify(const QString& summary, const QString& body) override;

private:
    QDBusConnection bus_;
};

}  // namespace qd::platform
