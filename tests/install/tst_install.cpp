// An install into a temporary prefix holds everything the desktop needs,
// its menu entry and AppStream file pass the desktop's own validators, and
// the installed launcher seeds a fresh data folder and starts the program.
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString AppId = QStringLiteral("org.quillday.Quillday");

struct Run {
    int exitCode = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {-1, QStringLiteral("%1 did not finish").arg(program)};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

}  // namespace

class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;

    QString installed(const QString& relative) const { return prefix_.filePath(relative); }

private slots:
    void initTestCase()
    {
        QVERIFY(prefix_.isValid());
        const Run install = run(QStringLiteral(QUILLDAY_CMAKE),
                                {"--install", QStringLiteral(QUILLDAY_BUILD_DIR), "--prefix", prefix_.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void everythingIsInItsPlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("executable");
        QTest::newRow("program") << QStringLiteral("bin/quillday") << true;
        // Where the program looks for it, from its own folder.
        QTest::newRow("chime plugin") << QStringLiteral("bin/../lib/quillday/libquillday-chime.so") << false;
        QTest::newRow("launcher") << QStringLiteral("bin/quillday-launch") << true;
        QTest::newRow("iCalendar tool") << QStringLiteral("bin/quillday-ics") << true;
        QTest::newRow("blank template") << QStringLiteral("share/quillday/QuilldayBlank.mdb") << false;
        QTest::newRow("menu entry") << QStringLiteral("share/applications/%1.desktop").arg(AppId) << false;
        QTest::newRow("AppStream") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId) << false;
    }

    void everythingIsInItsPlace()
    {
        QFETCH(QString, file);
        QFETCH(bool, executable);
        const QFileInfo info(installed(file));
        QVERIFY2(info.isFile(), qPrintable(file));
        QCOMPARE(info.isExecutable(), executable);
    }

    void iconsHaveTheThemeSizes_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    void iconsHaveTheThemeSizes()
    {
        QFETCH(int, size);
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    void theDesktopsValidatorsAccept_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop-file-validate")
            << QStringLiteral("desktop-file-validate") << QStringList{installed(QStringLiteral("share/applications/%1.desktop").arg(AppId))};
        // No network: the check must not depend on reaching any web address.
        QTest::newRow("appstreamcli validate")
            << QStringLiteral("appstreamcli")
            << QStringList{"validate", "--no-net", "--strict", installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId))};
    }

    void theDesktopsValidatorsAccept()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        QVERIFY2(!QStandardPaths::findExecutable(validator).isEmpty(), qPrintable(validator + " is not installed"));
        const Run check = run(validator, arguments);
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        QVERIFY2(!check.output.contains(QStringLiteral("error"), Qt::CaseInsensitive), qPrintable(check.output));
    }

    void theInstalledLauncherSeedsTheDataFolderAndStartsTheProgram()
    {
        QTemporaryDir dataHome;
        QProcess launcher;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        launcher.setProcessEnvironment(environment);
        launcher.start(installed(QStringLiteral("bin/quillday-launch")), {});
        const auto stop = qScopeGuard([&launcher] {
            launcher.kill();
            launcher.waitForFinished();
        });
        QVERIFY(launcher.waitForStarted());

        // The program claims its calendar after the splash, as its main
        // window comes up; the launcher became the program (exec), so the
        // lock names the process started here.
        const QDir data(dataHome.filePath(QStringLiteral("Quillday")));
        const auto lockHolder = [&data] {
            QFile lock(data.filePath(QStringLiteral("Quillday.mdb.lock")));
            return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), launcher.processId(), 30000);
        QCOMPARE(launcher.state(), QProcess::Running);

        QVERIFY(data.exists(QStringLiteral("QuilldayBlank.mdb")));
        qd::store::Database::verify(data.filePath(QStringLiteral("Quillday.mdb")));
        qd::store::Database::verify(data.filePath(QStringLiteral("QuilldayBlank.mdb")));

        launcher.terminate();
        QVERIFY(launcher.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
