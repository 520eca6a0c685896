/*
 * Takes the notification service's name on a given bus, keeps the calls that arrive and sends
 * button presses back as signals. Only the connection's name is stored, and stop() and invoke()
 * look the connection up by it, so start() comes first.
 */
#include "support/StandInNotifications.h"

#include <QDBusMessage>

namespace qd::test {
namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

}  // namespace

bool StandInNotifications::start(const QString& address, const QString& connectionName)
{
    connectionName_ = connectionName;
    QDBusConnection bus = QDBusConnection::connectToBus(address, connectionName);
    // The object goes up before the name, so a client that sees the service can already call it.
    return bus.registerObject(Path, this, QDBusConnection::ExportAllSlots) && bus.registerService(Service);
}

void StandInNotifications::stop()
{
    QDBusConnection bus(connectionName_);
    bus.unregisterService(Service);
    bus.unregisterObject(Path);
}

void StandInNotifications::invoke(uint id, const QString& key)
{
    QDBusMessage signal = QDBusMessage::createSignal(Path, Service, QStringLiteral("ActionInvoked"));
    signal << id << key;
    QDBusConnection(connectionName_).send(signal);
}

uint StandInNotifications::Notify(const QString& appName, uint, const QString& appIcon, const QString& summary,
                                  const QString& body, const QStringList& actions, const QVariantMap& hints, int)
{
    // Numbers follow the list's size from 1: with two calls kept, the next gets 3.
    const uint id = uint(received.size()) + 1;
    received.append({id, appName, appIcon, summary, body, actions, hints});
    return id;
}

}  // namespace qd::test
