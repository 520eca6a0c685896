// The D-Bus notifier against a stand-in notification service on a private
// message bus that the test starts, so the developer's own desktop never
// sees the test's notifications and a desktop without a bus still passes.
#include "platform/qt/DBusNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using qd::platform::DBusNotifier;

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.Notifications");

// Far longer than handing a call to the bus takes, far shorter than the
// 25 s a blocking D-Bus call waits for its answer.
constexpr qint64 MomentMs = 1000;

const QString QuietName = QStringLiteral("quiet");
const QString ServiceSideName = QStringLiteral("service");
const QString NotifierSideName = QStringLiteral("notifier");
const QStringList ConnectionNames = {QuietName, ServiceSideName, NotifierSideName};

const QString DesktopEntry = QStringLiteral("org.quillday.Quillday");

// Takes the Notify calls the way a desktop's notification service does:
// with exactly the argument types the freedesktop interface names, so a
// call with any other type is refused like a real service would refuse it.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
    };
    QList<Received> received;
    QStringList capabilities;

public slots:
    QStringList GetCapabilities() { return capabilities; }

    uint Notify(const QString& appName, uint, const QString& appIcon, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap& hints, int)
    {
        received.append({appName, appIcon, summary, body, hints});
        return uint(received.size());
    }
};

}  // namespace

class DBusNotifierTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void notifyReturnsAtOnceWhereNothingListens_data();
    void notifyReturnsAtOnceWhereNothingListens();
    void notificationReachesTheService_data();
    void notificationReachesTheService();

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString busAddress_;  // empty when the private bus could not be started
    QString busProblem_;  // why not
};

// A session bus of the test's own: only the test's connections on it, no
// services started on demand. Its policy must allow receiving as well as
// sending, or not even the bus's answer to a new connection arrives.
void DBusNotifierTest::initTestCase()
{
    QVERIFY(folder_.isValid());
    // The program names its desktop file at its start; the notifications
    // name the same.
    QGuiApplication::setDesktopFileName(DesktopEntry);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        busProblem_ = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    QFile config(folder_.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<busconfig>\n"
                                "  <type>session</type>\n"
                                "  <listen>unix:path=%1</listen>\n"
                                "  <policy context=\"default\">\n"
                                "    <allow send_destination=\"*\"/>\n"
                                "    <allow receive_sender=\"*\"/>\n"
                                "    <allow own=\"*\"/>\n"
                                "  </policy>\n"
                                "</busconfig>\n")
                     .arg(folder_.filePath(QStringLiteral("bus")))
                     .toUtf8());
    config.close();
    daemon_.start(program, {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                            QStringLiteral("--config-file=") + config.fileName()});
    // The daemon prints its address once it listens.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
    }
    busAddress_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (busAddress_.isEmpty())
        busProblem_ = QStringLiteral("dbus-daemon did not start: ") +
                      QString::fromLocal8Bit(daemon_.readAllStandardError()).trimmed();
}

void DBusNotifierTest::cleanupTestCase()
{
    if (daemon_.state() == QProcess::NotRunning)
        return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000))
        daemon_.kill();
}

// A connection name reused by the next test would hand it this test's
// connection, whatever address it asks for.
void DBusNotifierTest::cleanup()
{
    for (const QString& name : ConnectionNames)
        QDBusConnection::disconnectFromBus(name);
}

void DBusNotifierTest::notifyReturnsAtOnceWhereNothingListens_data()
{
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("no notification service on the bus") << true;
    QTest::newRow("no bus") << false;
}

void DBusNotifierTest::notifyReturnsAtOnceWhereNothingListens()
{
    QFETCH(bool, busRuns);
    if (busRuns && busAddress_.isEmpty())
        QSKIP(qPrintable(busProblem_));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const QString address =
        busRuns ? busAddress_ : QStringLiteral("unix:path=") + folder_.filePath(QStringLiteral("no-bus"));
    QDBusConnection bus = QDBusConnection::connectToBus(address, QuietName);
    QCOMPARE(bus.isConnected(), busRuns);

    QElapsedTimer timer;
    timer.start();
    DBusNotifier(bus).notify(QStringLiteral("Dentist"), QStringLiteral("9:30a"));
    QVERIFY2(timer.elapsed() < MomentMs, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));

    if (busRuns) {
        // The bus answers in order, so whatever it had to say about the
        // notification has arrived by the time it answers this.
        QVERIFY(!bus.interface()->isServiceRegistered(ServiceName).value());
        QCoreApplication::processEvents();
    }
}

void DBusNotifierTest::notificationReachesTheService_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("bodySent");
    const QString plain = QStringLiteral("9:30a Café with Ana\n10:00a Dentist");
    const QString markupCharacters = QStringLiteral("9:30a appointment:\nMüller & Söhne <b> \"Lager\"");
    const QStringList markup = {QStringLiteral("body"), QStringLiteral("body-markup")};
    QTest::newRow("plain text") << markup << plain << plain;
    // The calendar's text stays text, however the service reads the body.
    QTest::newRow("service reads markup")
        << markup << markupCharacters
        << QStringLiteral("9:30a appointment:\nMüller &amp; Söhne &lt;b&gt; &quot;Lager&quot;");
    QTest::newRow("service shows plain text") << QStringList{QStringLiteral("body")} << markupCharacters
                                              << markupCharacters;
}

void DBusNotifierTest::notificationReachesTheService()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, body);
    QFETCH(QString, bodySent);
    if (busAddress_.isEmpty())
        QSKIP(qPrintable(busProblem_));
    FakeNotificationService service;
    service.capabilities = capabilities;
    QDBusConnection serviceBus = QDBusConnection::connectToBus(busAddress_, ServiceSideName);
    QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                      QDBusConnection::ExportAllSlots));
    QVERIFY(serviceBus.registerService(ServiceName));
    QDBusConnection notifierBus = QDBusConnection::connectToBus(busAddress_, NotifierSideName);

    QElapsedTimer timer;
    timer.start();
    DBusNotifier(notifierBus).notify(QStringLiteral("Quillday reminder & more"), body);
    QVERIFY2(timer.elapsed() < MomentMs, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
    // The service shares this thread, so it can only have answered if
    // notify waited for the answer.
    QVERIFY(service.received.isEmpty());

    QTRY_COMPARE(service.received.size(), 1);
    const FakeNotificationService::Received& received = service.received[0];
    QCOMPARE(received.appName, QStringLiteral("Quillday"));
    // The summary is plain text to the service.
    QCOMPARE(received.summary, QStringLiteral("Quillday reminder & more"));
    QCOMPARE(received.body, bodySent);
    QCOMPARE(received.appIcon, DesktopEntry);
    QCOMPARE(received.hints.value(QStringLiteral("desktop-entry")).toString(), DesktopEntry);
}

QTEST_MAIN(DBusNotifierTest)
#include "tst_dbusnotifier.moc"
