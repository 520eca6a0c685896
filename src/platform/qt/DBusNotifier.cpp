#include "platform/qt/DBusNotifier.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace qd::platform {

DBusNotifier::DBusNotifier(const QDBusConnection& bus)
    : bus_(bus)
{
}

void DBusNotifier::notify(const QString& summary, const QString& body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The program installs no themed icon, so the icon is left to the
    // service. A new notification each time (replaces_id 0), no actions, no
    // hints, shown for as long as the service's own default (-1).
    call << QStringLiteral("Quillday") << 0u << QString() << summary << body << QStringList() << QVariantMap()
         << -1;
    // Sent without waiting for the answer: the notification id is of no use,
    // and a missing bus or service must not hold up the window that
    // reminds.
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    bus_->send(call);
}

}  // namespace qd::platform
