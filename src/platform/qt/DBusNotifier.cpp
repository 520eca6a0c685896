#include "platform/qt/DBusNotifier.h"

#include "platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace qd::platform {
namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage notificationsCall(const QString& method)
{
    return QDBusMessage::createMethodCall(Service, Path, Service, method);
}

using Shown = std::function<void(std::optional<uint>)>;

// Calls `call` on the bus and hands its answer to `answered` once it comes,
// never waiting for it. The watcher is owned by the application until the
// answer comes, so an answer still awaited when the program ends is not
// left behind.
template <class Reply, class Answered>
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call, Answered answered)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered](QDBusPendingCallWatcher* answer) {
                         answer->deleteLater();
                         answered(QDBusPendingReply<Reply>(*answer));
                     });
}

// `markup`: the service reads the body as markup, so the calendar's text is
// escaped; a service that shows plain text would show the escapes.
void send(const QDBusConnection& bus, const QString& summary, const QString& body,
          const QList<NotificationAction>& actions, bool markup, const Shown& shown)
{
    // The icon and the menu entry are both named after the program's desktop
    // file, so the desktop shows the program's icon and ties the
    // notification to it. A new notification each time (replaces_id 0),
    // shown for as long as the service's own default (-1).
    const QString& desktopEntry = DesktopEntry;
    QStringList actionList;
    for (const NotificationAction& action : actions)
        actionList << action.key << action.label;
    QDBusMessage call = notificationsCall(QStringLiteral("Notify"));
    call << QStringLiteral("Quillday") << 0u << desktopEntry << summary << (markup ? body.toHtmlEscaped() : body)
         << actionList << QVariantMap{{QStringLiteral("desktop-entry"), desktopEntry}} << -1;
    if (!shown) {
        bus.send(call);
        return;
    }
    whenAnswered<uint>(bus, call, [shown](const QDBusPendingReply<uint>& reply) {
        shown(reply.isError() ? std::nullopt : std::optional<uint>(reply.value()));
    });
}

}  // namespace

DBusNotifier::DBusNotifier() = default;

DBusNotifier::DBusNotifier(const QDBusConnection& bus)
    : bus_(bus)
{
}

QDBusConnection& DBusNotifier::bus()
{
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    return *bus_;
}

// Nothing here waits for the service: a missing bus or service must not
// hold up the window that reminds, and the notification id is of no use.
void DBusNotifier::notify(const QString& summary, const QString& body)
{
    notify(summary, body, {}, nullptr);
}

// The service is asked first whether it reads markup.
void DBusNotifier::notify(const QString& summary, const QString& body, const QList<NotificationAction>& actions,
                          std::function<void(std::optional<uint> id)> shown)
{
    QDBusConnection& connection = bus();
    // Without a bus no answer would ever come.
    if (!connection.isConnected()) {
        if (shown)
            QTimer::singleShot(0, this, [shown] { shown(std::nullopt); });
        return;
    }
    if (!actions.isEmpty() && !hearsActions_)
        hearsActions_ = connection.connect(QString(), Path, Service, QStringLiteral("ActionInvoked"), this,
                                           SLOT(takeAction(uint,QString)));
    whenAnswered<QStringList>(
        connection, notificationsCall(QStringLiteral("GetCapabilities")),
        [self = QPointer(this), bus = connection, summary, body, actions, shown](const QDBusPendingReply<QStringList>& reply) {
            if (!reply.isError()) {
                send(bus, summary, body, actions, reply.value().contains(QStringLiteral("body-markup")), shown);
                return;
            }
            if (!shown)
                return;
            if (self)
                self->watchForService();
            shown(std::nullopt);
        });
}

void DBusNotifier::takeAction(uint id, const QString& key)
{
    emit actionInvoked(id, key);
}

void DBusNotifier::watchForService()
{
    if (serviceWatcher_ || !bus().isConnected())
        return;
    serviceWatcher_ = new QDBusServiceWatcher(Service, bus(), QDBusServiceWatcher::WatchForRegistration, this);
    connect(serviceWatcher_, &QDBusServiceWatcher::serviceRegistered, this, &DBusNotifier::serviceStarted);
}

}  // namespace qd::platform

// Its meta-object here, apart from the library's other windows and objects,
// so that quillday-reminders links this notifier without them.
#include "moc_DBusNotifier.cpp"
