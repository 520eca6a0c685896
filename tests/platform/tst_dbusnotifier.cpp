// The D-Bus notifier against a stand-in notification service on a private
// message bus that the test starts, so the developer's own desktop never
// sees the test's notifications and a desktop without a bus still passes.
#include "platform/qt/DBusNotifier.h"

#include "support/PrivateBus.h"
#include "support/StandInNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using qd::platform::DBusNotifier;
using qd::test::StandInNotifications;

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
    void buttonsAndTheirAnswerReachTheCaller();
    void aMissingServiceIsToldAndItsStartToo_data();
    void aMissingServiceIsToldAndItsStartToo();

private:
    QTemporaryDir folder_;
    std::unique_ptr<qd::test::PrivateBus> bus_;
    QString busAddress_;  // empty when the private bus could not be started
    QString busProblem_;  // why not
};

// A session bus of the test's own: only the test's connections on it, no
// services started on demand.
void DBusNotifierTest::initTestCase()
{
    QVERIFY(folder_.isValid());
    // The program names its desktop file at its start; the notifications
    // name the same.
    QGuiApplication::setDesktopFileName(DesktopEntry);
    bus_ = std::make_unique<qd::test::PrivateBus>();
    busAddress_ = bus_->address();
    busProblem_ = bus_->problem();
}

void DBusNotifierTest::cleanupTestCase()
{
    bus_.reset();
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
    StandInNotifications service;
    service.capabilities = capabilities;
    QVERIFY(service.start(busAddress_, ServiceSideName));
    QDBusConnection notifierBus = QDBusConnection::connectToBus(busAddress_, NotifierSideName);

    QElapsedTimer timer;
    timer.start();
    DBusNotifier(notifierBus).notify(QStringLiteral("Quillday reminder & more"), body);
    QVERIFY2(timer.elapsed() < MomentMs, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
    // The service shares this thread, so it can only have answered if
    // notify waited for the answer.
    QVERIFY(service.received.isEmpty());

    QTRY_COMPARE(service.received.size(), 1);
    const StandInNotifications::Received& received = service.received[0];
    QCOMPARE(received.appName, QStringLiteral("Quillday"));
    // The summary is plain text to the service.
    QCOMPARE(received.summary, QStringLiteral("Quillday reminder & more"));
    QCOMPARE(received.body, bodySent);
    QCOMPARE(received.appIcon, DesktopEntry);
    QCOMPARE(received.hints.value(QStringLiteral("desktop-entry")).toString(), DesktopEntry);
}

// For the reminder agent: the buttons go with the notification, the
// service's id comes back, and so does the button pressed.
void DBusNotifierTest::buttonsAndTheirAnswerReachTheCaller()
{
    if (busAddress_.isEmpty())
        QSKIP(qPrintable(busProblem_));
    StandInNotifications service;
    QVERIFY(service.start(busAddress_, ServiceSideName));
    DBusNotifier notifier(QDBusConnection::connectToBus(busAddress_, NotifierSideName));
    QSignalSpy pressed(&notifier, &DBusNotifier::actionInvoked);
    std::optional<std::optional<uint>> shown;
    notifier.notify(QStringLiteral("Quillday reminder"), QStringLiteral("9:30a appointment:\nDentist"),
                    {{QStringLiteral("snooze"), QStringLiteral("Snooze 5 minutes")}},
                    [&shown](std::optional<uint> id) { shown = id; });
    QTRY_VERIFY(shown.has_value());
    QCOMPARE(*shown, std::optional<uint>(1u));
    QCOMPARE(service.received[0].actions, (QStringList{QStringLiteral("snooze"), QStringLiteral("Snooze 5 minutes")}));

    service.invoke(1, QStringLiteral("snooze"));
    QTRY_COMPARE(pressed.size(), 1);
    QCOMPARE(pressed[0][0].toUInt(), 1u);
    QCOMPARE(pressed[0][1].toString(), QStringLiteral("snooze"));
}

void DBusNotifierTest::aMissingServiceIsToldAndItsStartToo_data()
{
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("no notification service on the bus") << true;
    QTest::newRow("no bus") << false;
}

void DBusNotifierTest::aMissingServiceIsToldAndItsStartToo()
{
    QFETCH(bool, busRuns);
    if (busRuns && busAddress_.isEmpty())
        QSKIP(qPrintable(busProblem_));
    const QString address =
        busRuns ? busAddress_ : QStringLiteral("unix:path=") + folder_.filePath(QStringLiteral("no-bus"));
    DBusNotifier notifier(QDBusConnection::connectToBus(address, NotifierSideName));
    QSignalSpy started(&notifier, &DBusNotifier::serviceStarted);
    std::optional<std::optional<uint>> shown;
    notifier.notify(QStringLiteral("Quillday reminder"), QStringLiteral("Dentist"), {},
                    [&shown](std::optional<uint> id) { shown = id; });
    QTRY_VERIFY(shown.has_value());
    QCOMPARE(*shown, std::optional<uint>());
    if (!busRuns)
        return;
    StandInNotifications service;
    QVERIFY(service.start(busAddress_, ServiceSideName));
    QTRY_COMPARE(started.size(), 1);
}

QTEST_MAIN(DBusNotifierTest)
#include "tst_dbusnotifier.moc"
