// Notifications through the freedesktop notification service on a D-Bus
// message bus, the session bus unless another connection is given. The
// session bus is reached at the first notification: connecting may mean
// starting a bus, which a start-up should not wait for.
#pragma once

#include "platform/Notifier.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QDBusServiceWatcher;

namespace qd::platform {

// A button of a notification: the key the service answers with, and its label.
struct NotificationAction {
    QString key;
    QString label;
};

class DBusNotifier final : public QObject, public Notifier {
    Q_OBJECT
public:
    DBusNotifier();
    explicit DBusNotifier(const QDBusConnection& bus);
    void notify(const QString& summary, const QString& body) override;

    // For a program with no window of its own, whose notifications are all
    // the user sees: with buttons, and told what became of the
    // notification, its id from the service once shown, or nothing where
    // there is no bus or no service. Returns at once.
    void notify(const QString& summary, const QString& body, const QList<NotificationAction>& actions,
                std::function<void(std::optional<uint> id)> shown);

signals:
    // The user pressed the button `key` of the notification `id`.
    void actionInvoked(uint id, const QString& key);
    // A notification service has started on the bus after a notification
    // found none.
    void serviceStarted();

private slots:
    void takeAction(uint id, const QString& key);

private:
    QDBusConnection& bus();
    void watchForService();

    std::optional<QDBusConnection> bus_;
    bool hearsActions_ = false;
    QDBusServiceWatcher* serviceWatcher_ = nullptr;
};

}  // namespace qd::platform
