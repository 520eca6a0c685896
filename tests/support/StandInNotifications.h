// A stand-in for the desktop's notification service on a test's bus: it
// takes Notify calls with exactly the argument types the freedesktop
// interface names, keeps them, and presses a notification's button when the
// test says so.
#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace qd::test {

class StandInNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received {
        uint id = 0;
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;  // key, label, key, label ...
        QVariantMap hints;
    };
    QList<Received> received;
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};

    // Takes the service's name on the bus at `address`, on a connection
    // named `connectionName`; false when that fails.
    bool start(const QString& address, const QString& connectionName);
    // Gives the name up again, as a notification service that ends.
    void stop();
    // The user pressed the button `key` of the notification `id`.
    void invoke(uint id, const QString& key);

public slots:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);

private:
    QString connectionName_;
};

}  // namespace qd::test
