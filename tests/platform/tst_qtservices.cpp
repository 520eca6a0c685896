// The Qt versions of the desktop services that can run without a person:
// the modal wait, the clock and the bundled chime with its audio plugin.
#include "platform/qt/ChimeBackend.h"
#include "platform/qt/QtModalRunner.h"
#include "platform/qt/SystemClock.h"

#include <QDateTime>
#include <QFile>
#include <QPluginLoader>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

class QtServicesTest : public QObject {
    Q_OBJECT
private slots:
    void modalRunnerWaitsUntilTheWindowCloses();
    void minimisingIsNoAnswer();
    void systemClockIsLocalTimeToTheSecond();
    void chimeIsBundled();
    void chimePluginOffersTheBackend();
};

void QtServicesTest::modalRunnerWaitsUntilTheWindowCloses()
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(window);
    bool closedBeforeReturn = false;
    QTimer::singleShot(10, window, [&] {
        closedBeforeReturn = true;
        window->close();
    });
    qd::platform::QtModalRunner().run(*window);
    QVERIFY(closedBeforeReturn);
    // Still there for the opener to read; deleted on the next event loop turn.
    QVERIFY(guard);
    QTRY_VERIFY(!guard);
}

// A minimised window is hidden by the window system, not closed: the opener
// still waits for its answer.
void QtServicesTest::minimisingIsNoAnswer()
{
    QWidget window;
    bool closed = false;
    QTimer::singleShot(10, &window, [&] { window.showMinimized(); });
    QTimer::singleShot(100, &window, [&] {
        closed = true;
        window.close();
    });
    qd::platform::QtModalRunner().run(window);
    QVERIFY(closed);
}

void QtServicesTest::systemClockIsLocalTimeToTheSecond()
{
    const QDateTime before = QDateTime::currentDateTime();
    const qd::Date now = qd::platform::SystemClock().now();
    const qd::Date expected = qd::Date::fromYmdHms(before.date().year(), unsigned(before.date().month()),
                                                   unsigned(before.date().day()), before.time().hour(),
                                                   before.time().minute(), before.time().second());
    QVERIFY(std::abs(now.secondsSinceEpoch() - expected.secondsSinceEpoch()) <= 2);
}

void QtServicesTest::chimeIsBundled()
{
    QFile chime(QStringLiteral(":/sounds/chime.wav"));
    QVERIFY(chime.open(QIODevice::ReadOnly));
    const QByteArray head = chime.read(12);
    QVERIFY(head.startsWith("RIFF") && head.endsWith("WAVE"));
}

// Its interface is only checked when it loads, so a plugin built against
// another version of it would leave every chime to the bell.
void QtServicesTest::chimePluginOffersTheBackend()
{
    QPluginLoader plugin(QStringLiteral(QUILLDAY_CHIME_PLUGIN));
    auto* backend = qobject_cast<qd::platform::ChimeBackend*>(plugin.instance());
    QVERIFY2(backend, qPrintable(plugin.errorString()));
    backend->play();  // no audio output here: it says so, or plays
    QVERIFY(plugin.unload());
}

QTEST_MAIN(QtServicesTest)
#include "tst_qtservices.moc"
