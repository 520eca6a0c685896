#include "platform/qt/DBusNotifier.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

namespace qd::platform {
namespace {

QDBusMessage notificationsCall(const QString& method)
{
    return QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), method);
}

// `markup`: the service reads the body as markup, so the calendar's text is
// escaped; a service that shows plain text would show the escapes.
void send(const QDBusConnection& bus, const QString& summary, const QString& body, bool markup)
{
    // The icon and the menu entry are both named after the program's desktop
    // file, so the desktop shows the program's icon and ties the
    // notification to it. A new notification each time (replaces_id 0), no
    // actions, shown for as long as the service's own default (-1).
    const QString desktopEntry = QGuiApplication::desktopFileName();
    QDBusMessage call = notificationsCall(QStringLiteral("Notify"));
    call << QStringLiteral("Quillday") << 0u << desktopEntry << summary << (markup ? body.toHtmlEscaped() : body)
         << QStringList() << QVariantMap{{QStringLiteral("desktop-entry"), desktopEntry}} << -1;
    bus.send(call);
}

}  // namespace

DBusNotifier::DBusNotifier(const QDBusConnection& bus)
    : bus_(bus)
{
}

// Nothing here waits for the service: a missing bus or service must not
// hold up the window that reminds, and the notification id is of no use.
// The service is asked first whether it reads markup.
void DBusNotifier::notify(const QString& summary, const QString& body)
{
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    // Owned by the application until the answer comes, so an answer still
    // awaited when the program ends is not left behind.
    auto* capabilities = new QDBusPendingCallWatcher(
        bus_->asyncCall(notificationsCall(QStringLiteral("GetCapabilities"))), QCoreApplication::instance());
    QObject::connect(capabilities, &QDBusPendingCallWatcher::finished, capabilities,
                     [bus = *bus_, summary, body](QDBusPendingCallWatcher* answer) {
                         answer->deleteLater();
                         const QDBusPendingReply<QStringList> reply = *answer;
                         if (!reply.isError())
                             send(bus, summary, body, reply.value().contains(QStringLiteral("body-markup")));
                     });
}

}  // namespace qd::platform
