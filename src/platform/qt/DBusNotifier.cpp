#include "platform/qt/DBusNotifier.h"

#include <QDBusMessage>
#include <QGuiApplication>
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
    // The icon and the menu entry are both named after the program's desktop
    // file, so the desktop shows the program's icon and ties the
    // notification to it. The body is markup to the service: the
    // calendar's text goes in as text. A new notification each time
    // (replaces_id 0), no actions, shown for as long as the service's own
    // default (-1).
    const QString desktopEntry = QGuiApplication::desktopFileName();
    call << QStringLiteral("Quillday") << 0u << desktopEntry << summary << body.toHtmlEscaped() << QStringList()
         << QVariantMap{{QStringLiteral("desktop-entry"), desktopEntry}} << -1;
    // Sent without waiting for the answer: the notification id is of no use,
    // and a missing bus or service must not hold up the window that
    // reminds.
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    bus_->send(call);
}

}  // namespace qd::platform
