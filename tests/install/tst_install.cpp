// An install into a temporary prefix holds everything the desktop needs,
// stripped; its menu entry and AppStream file pass the desktop's own
// validators and name the program as it names itself; the installed
// command `quillday` seeds a data folder and starts the program there, and
// a second start hands over to the first.
#include "startup/ApplicationLook.h"
#include "startup/HandOverRequest.h"
#include "store/Database.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

namespace {

const QString AppId = QStringLiteral("org.quillday.Quillday");

// An exitCode of -1 means that there is no usable exit code; output then may hold the reason.
// Callers that expect 0 or another fixed code fail on it without a separate check.
struct Run {
    int exitCode = -1;
    QString output;
};

Run finish(QProcess& process, const QString& what)
{
    // This is also false when the program could not be started, so a missing program ends here
    // too. A process still running after the two minutes is killed when its QProcess is destroyed.
    if (!process.waitForFinished(120000))
        return {-1, QStringLiteral("%1 did not finish").arg(what)};
    // After a crash exitCode() means nothing, so it is replaced by -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    // Error messages mostly go to standard error; merged, they are in the output that a failed
    // check prints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return finish(process, program);
}

// The names of an ELF file's sections.
QStringList elfSections(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray elf = file.readAll();
    // The ELF header of a 64-bit file is 64 bytes long, so the fixed offsets below lie within the
    // data. The literal is split because the E after \x7f would be read as one more hexadecimal
    // digit.
    if (elf.size() < 64 || !elf.startsWith("\x7f" "ELF\x02\x01"))  // 64-bit, little-endian
        return {};
    QDataStream stream(elf);
    stream.setByteOrder(QDataStream::LittleEndian);
    // The type of `field` decides how many bytes are read and its value is ignored: quint16()
    // reads two bytes, quint64() eight.
    const auto at = [&stream](quint64 offset, auto field) {
        stream.device()->seek(qint64(offset));
        stream >> field;
        return field;
    };
    // From the ELF header: where the section table starts, the size of one entry, the number of
    // entries and, at 0x3E, the index of the section that holds the names.
    const auto table = at(0x28, quint64());
    const auto entrySize = at(0x3A, quint16());
    const auto count = at(0x3C, quint16());
    const auto namesEntry = table + quint64(at(0x3E, quint16())) * entrySize;
    // An entry keeps its section's place in the file at 0x18, so this is where the text of the
    // names begins.
    const auto names = at(namesEntry + 0x18, quint64());
    // Each entry starts with a 32-bit offset into the names, and each name ends with a zero byte,
    // where fromLatin1() stops.
    QStringList sections;
    for (quint16 i = 0; i < count; ++i)
        sections << QString::fromLatin1(elf.constData() + names + at(table + quint64(i) * entrySize, quint32()));
    return sections;
}

// The largest step in lightness between neighbouring pixels of `icon`
// drawn over white: a sharp drawing steps from dark to light within a
// pixel, an enlarged small one takes several.
int sharpestEdge(const QImage& icon)
{
    // Without an alpha channel and filled with white, transparent parts count as white rather than
    // as whatever colour they hide.
    QImage flat(icon.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The painter is a temporary and ends with this statement, so the drawing is complete before
    // pixels are read.
    QPainter(&flat).drawImage(0, 0, icon);
    // The result runs from 0, a single flat colour, to 255, black beside white. The same change
    // spread evenly over four pixels gives only about 64.
    int sharpest = 0;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 1; x < flat.width(); ++x)
            sharpest = std::max(sharpest, std::abs(qGray(flat.pixel(x, y)) - qGray(flat.pixel(x - 1, y))));
    return sharpest;
}

}  // namespace

// The tests share one stripped install in prefix_, made once by initTestCase(). They only read,
// run, link to or copy from it and keep their own data in temporary folders, so they don't depend
// on each other's order.
class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;

    QString installed(const QString& relative) const { return prefix_.filePath(relative); }
    QString desktopEntry() const { return installed(QStringLiteral("share/applications/%1.desktop").arg(AppId)); }
    QString autostartEntry() const
    {
        return installed(QStringLiteral("etc/xdg/autostart/%1.Reminders.desktop").arg(AppId));
    }

    // Starts the installed command `quillday` (or `command`) with
    // `environment` and waits until the program it became (exec) has
    // claimed the calendar in `dataFolder`: the lock names the process
    // started here.
    void launch(QProcess& launcher, const QProcessEnvironment& environment, const QString& dataFolder,
                const QString& command = {})
    {
        launcher.setProcessEnvironment(environment);
        launcher.setProcessChannelMode(QProcess::MergedChannels);
        launcher.start(command.isEmpty() ? installed(QStringLiteral("bin/quillday")) : command, {});
        // A failed check in here leaves launch() only; the calling test goes on, already marked as
        // failed.
        QVERIFY(launcher.waitForStarted());
        // The first line of the lock file is the process number. While the file is missing or
        // still empty this gives 0, which no started process has, so the wait below goes on.
        const auto lockHolder = [&dataFolder] {
            QFile lock(QDir(dataFolder).filePath(QStringLiteral("Quillday.mdb.lock")));
            return lock.open(QIODevice::ReadOnly) ? lock.readLine().trimmed().toLongLong() : 0;
        };
        // Exec keeps the process number, so the program has the number of the command that was
        // started. A command that started the program as a child would never match and would time
        // out.
        QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), launcher.processId(), 30000);
        // The lock alone could be left by a program that claimed the calendar and then quit.
        QCOMPARE(launcher.state(), QProcess::Running);
    }

    // For programs with windows: Qt's offscreen platform lets them run without a display.
    static QProcessEnvironment offscreen()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    // Asks first and kills only after ten seconds, so that the program can close its calendar. It
    // waits for the end in both cases, since the callers' temporary folders are removed soon
    // after.
    static void stop(QProcess& program)
    {
        if (program.state() == QProcess::NotRunning)
            return;
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished();
        }
    }

private slots:
    void initTestCase()
    {
        // When a check in initTestCase() fails, Qt Test skips all the tests, which would have
        // nothing to look at.
        QVERIFY(prefix_.isValid());
        // As `make install` installs.
        const Run install = run(QStringLiteral(QUILLDAY_CMAKE), {"--install", QStringLiteral(QUILLDAY_BUILD_DIR),
                                                                 "--prefix", prefix_.path(), "--strip"});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void everythingIsInItsPlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("executable");
        QTest::newRow("command") << QStringLiteral("bin/quillday") << true;
        QTest::newRow("program") << QStringLiteral("libexec/quillday/quillday") << true;
        // Where the program looks for it, from its own folder.
        QTest::newRow("chime plugin") << QStringLiteral("libexec/quillday/../../lib/quillday/libquillday-chime.so")
                                      << false;
        QTest::newRow("iCalendar tool") << QStringLiteral("bin/quillday-ics") << true;
        QTest::newRow("sync command") << QStringLiteral("bin/quillday-sync") << true;
        QTest::newRow("reminder agent") << QStringLiteral("bin/quillday-reminders") << true;
        QTest::newRow("autostart entry") << QStringLiteral("etc/xdg/autostart/%1.Reminders.desktop").arg(AppId) << false;
        QTest::newRow("blank template") << QStringLiteral("share/quillday/QuilldayBlank.mdb") << false;
        QTest::newRow("menu entry") << QStringLiteral("share/applications/%1.desktop").arg(AppId) << false;
        QTest::newRow("AppStream") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId) << false;
        QTest::newRow("scalable icon") << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId) << false;
        QTest::newRow("licence") << QStringLiteral("share/doc/quillday/LICENSE") << false;
    }

    void everythingIsInItsPlace()
    {
        QFETCH(QString, file);
        QFETCH(bool, executable);
        const QFileInfo info(installed(file));
        QVERIFY2(info.isFile(), qPrintable(file));
        // Compared both ways: a data file or the plugin marked executable fails just as a command
        // that is not.
        QCOMPARE(info.isExecutable(), executable);
    }

    void binariesAreStripped_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("program") << QStringLiteral("libexec/quillday/quillday");
        QTest::newRow("iCalendar tool") << QStringLiteral("bin/quillday-ics");
        QTest::newRow("sync command") << QStringLiteral("bin/quillday-sync");
        QTest::newRow("reminder agent") << QStringLiteral("bin/quillday-reminders");
        QTest::newRow("chime plugin") << QStringLiteral("lib/quillday/libquillday-chime.so");
    }

    void binariesAreStripped()
    {
        QFETCH(QString, file);
        const QStringList sections = elfSections(installed(file));
        // elfSections() gives an empty list for a file it can't read, and an empty list has no
        // .symtab either. Asking for .text first keeps such a file from passing as stripped.
        QVERIFY2(sections.contains(QStringLiteral(".text")), qPrintable(file + " is no ELF file"));
        QVERIFY(!sections.contains(QStringLiteral(".symtab")));
        QVERIFY(!sections.contains(QStringLiteral(".debug_info")));
    }

    void iconsHaveTheThemeSizes_data()
    {
        QTest::addColumn<int>("size");
        // addRow() formats its name, so the rows are called 16x16, 22x22 and so on.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    // Every size is drawn, not enlarged: its edges are as sharp as those of
    // the 64 pixel icon.
    void iconsHaveTheThemeSizes()
    {
        QFETCH(int, size);
        const auto icon = [this](int side) {
            // arg() replaces both %1 at once: side 48 gives the folder 48x48. A missing file gives
            // a null image of size 0x0, which fails the size check.
            return QImage(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(AppId)));
        };
        QCOMPARE(icon(size).size(), QSize(size, size));
        // Three quarters leaves room for differences in drawing. If the 64 pixel icon's sharpest
        // step is 200, a larger one needs 150; the small one enlarged smoothly to 256 would spread
        // that step over about four pixels, near 50 each.
        if (size > 64)
            QCOMPARE_GE(sharpestEdge(icon(size)), sharpestEdge(icon(64)) * 3 / 4);
    }

    void theDesktopsValidatorsAccept_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("arguments");
        const QString metainfo = installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId));
        QTest::newRow("desktop-file-validate") << QStringLiteral("desktop-file-validate") << QStringList{desktopEntry()};
        QTest::newRow("desktop-file-validate, autostart entry")
            << QStringLiteral("desktop-file-validate") << QStringList{autostartEntry()};
        // No network: the checks must not depend on reaching any web address.
        QTest::newRow("appstreamcli validate")
            << QStringLiteral("appstreamcli") << QStringList{"validate", "--no-net", "--strict", metainfo};
        QTest::newRow("appstream-util validate")
            << QStringLiteral("appstream-util") << QStringList{"validate", "--nonet", metainfo};
    }

    void theDesktopsValidatorsAccept()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        // A validator that is not installed fails the test instead of skipping it, so a pass means
        // that the files were really checked.
        QVERIFY2(!QStandardPaths::findExecutable(validator).isEmpty(), qPrintable(validator + " is not installed"));
        const Run check = run(validator, arguments);
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        // The exit code is not relied on alone: a tool that prints an error and still ends with 0
        // fails as well. The word counts wherever it stands in the output, even in a file name.
        QVERIFY2(!check.output.contains(QStringLiteral("error"), Qt::CaseInsensitive), qPrintable(check.output));
    }

    // The desktop finds the program's windows by their window class (X11)
    // or application id (Wayland) and shows them with the entry's icon.
    void theMenuEntryNamesTheProgramAsItNamesItself()
    {
        // Sets the names that the program gives itself; it has to run before they are compared
        // with the entry.
        qd::startup::setUpApplication();
        // A desktop entry has bracketed groups and key=value lines, near enough to an INI file for
        // QSettings to read these plain values.
        QSettings entry(desktopEntry(), QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(entry.value(QStringLiteral("StartupWMClass")).toString(), QApplication::applicationName());
        // completeBaseName() cuts off only the last suffix and leaves org.quillday.Quillday;
        // baseName() would stop at the first dot and give "org".
        QCOMPARE(QFileInfo(desktopEntry()).completeBaseName(), QApplication::desktopFileName());
        QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), QApplication::desktopFileName());
        // A bare command name, which the desktop looks up in PATH, unlike the full path in the
        // autostart entry.
        QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("quillday"));
    }

    // The session starts the agent by its installed path, whatever its PATH.
    void theAutostartEntryStartsTheInstalledAgent()
    {
        QSettings entry(autostartEntry(), QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), installed(QStringLiteral("bin/quillday-reminders")));
        QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), AppId);
        QCOMPARE(entry.value(QStringLiteral("NoDisplay")).toString(), QStringLiteral("true"));
    }

    // Installed into ~/.local, the entry goes to the user's own autostart
    // folder, which the desktop reads (PREFIX/etc/xdg/autostart it would not).
    void aUserInstallStartsTheAgentWithTheUsersSession()
    {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With HOME replaced and XDG_CONFIG_HOME unset, the user's configuration folder is .config
        // in the temporary home. Otherwise the install could write into the autostart folder of
        // whoever runs the test.
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        const Run install = run(QStringLiteral(QUILLDAY_CMAKE),
                                {"--install", QStringLiteral(QUILLDAY_BUILD_DIR), "--prefix",
                                 home.filePath(QStringLiteral(".local"))},
                                environment);
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
        const QString entry = home.filePath(QStringLiteral(".config/autostart/%1.Reminders.desktop").arg(AppId));
        QVERIFY2(QFileInfo(entry).isFile(), qPrintable(install.output));
        // The entry must have moved, not been installed in both places.
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral(".local/etc"))));
    }

    void theCommandStartsTheProgramInTheDataFolder_data()
    {
        // %1 stands for a fresh folder; HOME is %1/home, the working folder %1/work.
        QTest::addColumn<QString>("dataHome");  // XDG_DATA_HOME, unset when empty
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QString>("dataFolder");
        QTest::newRow("XDG_DATA_HOME") << QStringLiteral("%1/data") << false << QStringLiteral("%1/data/Quillday");
        QTest::newRow("default") << QString() << false << QStringLiteral("%1/home/.local/share/Quillday");
        // Taken as it stands, "data" would mean a folder within the working folder; the test's
        // last check, that this folder stays empty, would show it.
        QTest::newRow("relative XDG_DATA_HOME is ignored")
            << QStringLiteral("data") << false << QStringLiteral("%1/home/.local/share/Quillday");
        QTest::newRow("through a symbolic link") << QStringLiteral("%1/data") << true << QStringLiteral("%1/data/Quillday");
    }

    void theCommandStartsTheProgramInTheDataFolder()
    {
        QFETCH(QString, dataHome);
        QFETCH(bool, throughLink);
        QFETCH(QString, dataFolder);
        QTemporaryDir root;
        const QDir folder(root.path());
        QVERIFY(folder.mkpath(QStringLiteral("home")) && folder.mkpath(QStringLiteral("work")));
        // The environment starts as a copy of the tester's own, so each variable that decides the
        // data folder is set or removed here.
        QProcessEnvironment environment = offscreen();
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        // replace() leaves a value without %1, such as "data", as it is, where arg() would print a
        // warning about a missing argument.
        if (!dataHome.isEmpty())
            environment.insert(QStringLiteral("XDG_DATA_HOME"), QString(dataHome).replace(QStringLiteral("%1"), root.path()));
        QString command;
        // The link lies outside the prefix, so the command has to follow it to find the rest of
        // the installed files.
        if (throughLink) {
            command = root.filePath(QStringLiteral("quillday"));
            QVERIFY(QFile::link(installed(QStringLiteral("bin/quillday")), command));
        }
        dataFolder = dataFolder.arg(root.path());

        QProcess launcher;
        launcher.setWorkingDirectory(root.filePath(QStringLiteral("work")));
        // Set up before launch(), so the program is stopped however the test ends. Declared after
        // the process and the folders, the guard runs before they are destroyed.
        const auto stopIt = qScopeGuard([&launcher] { stop(launcher); });
        launch(launcher, environment, dataFolder, command);

        const QDir data(dataFolder);
        // Both files are checked while the program is still running with the calendar claimed.
        qd::store::Database::verify(data.filePath(QStringLiteral("Quillday.mdb")));
        qd::store::Database::verify(data.filePath(QStringLiteral("QuilldayBlank.mdb")));
        // The program was started in this folder but has to keep its files in the data folder.
        QCOMPARE(QDir(root.filePath(QStringLiteral("work"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void theCommandRefuses_data()
    {
        QTest::addColumn<bool>("homeSet");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The test also removes XDG_DATA_HOME, so nothing is left to tell the command where the
        // data folder belongs.
        QTest::newRow("no HOME") << false << QStringList() << 1 << QStringLiteral("HOME is not set");
        QTest::newRow("an argument") << true << QStringList{QStringLiteral("Work.mdb")} << 2
                                     << QStringLiteral("takes no arguments");
    }

    void theCommandRefuses()
    {
        QFETCH(bool, homeSet);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir home;
        QProcessEnvironment environment = offscreen();
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        if (homeSet)
            environment.insert(QStringLiteral("HOME"), home.path());
        else
            environment.remove(QStringLiteral("HOME"));

        const Run refused = run(installed(QStringLiteral("bin/quillday")), arguments, environment);

        // The two refusals differ in their code: 1 when the surroundings don't allow a start, 2
        // for a wrong call.
        QCOMPARE(refused.exitCode, exitCode);
        QVERIFY2(refused.output.contains(message), qPrintable(refused.output));
        // A refusal has to come before the data folder is seeded, so the home folder is still
        // empty.
        QCOMPARE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // The second start ends by itself, with no message: a message box would
    // wait for an answer that never comes here.
    void aSecondStartHandsOverToTheFirst()
    {
        QTemporaryDir dataHome;
        QProcessEnvironment environment = offscreen();
        // Both starts get this same environment and so the same data folder; that is what makes
        // the second meet the first.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
        const QString dataFolder = dataHome.filePath(QStringLiteral("Quillday"));
        QProcess first;
        const auto stopFirst = qScopeGuard([&first] { stop(first); });
        // Returns once the first start holds the lock, so the second can't win the race for the
        // calendar.
        launch(first, environment, dataFolder);

        QProcess second;
        const auto stopSecond = qScopeGuard([&second] { stop(second); });
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(installed(QStringLiteral("bin/quillday")), {});
        using namespace std::chrono_literals;
        // The splash's 1.5 s, then at most the wait for the first's answer.
        QVERIFY2(second.waitForFinished(int((30s + qd::startup::HandOverRequest::Patience).count())),
                 qPrintable(QString::fromUtf8(second.readAll())));
        // Checked before the exit code, which has a meaning only after a normal end.
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The first has to answer the second and stay open, not quit in its favour.
        QCOMPARE(first.state(), QProcess::Running);
    }

    void theAgentRefuses_data()
    {
        QTest::addColumn<bool>("homeSet");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Without a calendar as argument the agent has to find one itself, and with HOME and
        // XDG_DATA_HOME both unset it has nowhere to look.
        QTest::newRow("no HOME and no calendar named") << false << QStringList() << 1 << QStringLiteral("HOME is not set");
        QTest::newRow("two calendars") << true << QStringList{QStringLiteral("A.mdb"), QStringLiteral("B.mdb")} << 2
                                       << QStringLiteral("Usage: quillday-reminders [CALENDAR.mdb]");
    }

    void theAgentRefuses()
    {
        QFETCH(bool, homeSet);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        if (homeSet)
            environment.insert(QStringLiteral("HOME"), home.path());
        else
            environment.remove(QStringLiteral("HOME"));
        const Run refused = run(installed(QStringLiteral("bin/quillday-reminders")), arguments, environment);
        // As with the command, 1 stands for missing surroundings and 2 for wrong arguments, here
        // with the usage line.
        QCOMPARE(refused.exitCode, exitCode);
        QVERIFY2(refused.output.contains(message), qPrintable(refused.output));
    }

    // With a reminder due and no bus to show it on, the installed agent says
    // so and goes on waiting.
    void theInstalledAgentWaitsWhereNoServiceAnswers()
    {
        QTemporaryDir folder;
        const QString calendar = folder.filePath(QStringLiteral("Quillday.mdb"));
        QVERIFY(QFile::copy(installed(QStringLiteral("share/quillday/QuilldayBlank.mdb")), calendar));
        // QFile::copy() takes over the permissions of the installed template, which may be
        // read-only; the settings and the appointment below need a writable file.
        QFile::setPermissions(calendar, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            // 6:00a today is due by the calendar's clock, whatever the hour.
            const auto db = qd::store::Database::open(calendar);
            const QTime now = QTime::currentTime();
            qd::store::Settings settings = qd::store::readSettings(*db);
            settings.Reminder = -1;
            // Before 7:00 the calendar's clock is set twelve hours ahead: 0:30 becomes 12:30 and
            // 6:59 becomes 18:59, still the same day. From 7:00 on no shift is needed, so 6:00 is
            // always at least an hour past.
            settings.TimeAdjust = now.hour() < 7 ? 12 : 0;
            qd::store::writeSettings(*db, settings);
            // The day is taken from the shifted clock, the one by which the appointment has to be
            // due.
            const QDateTime calendarNow = QDateTime::currentDateTime().addSecs(settings.TimeAdjust * 3600LL);
            const qd::Date day = qd::Date::fromYmd(calendarNow.date().year(), unsigned(calendarNow.date().month()),
                                                   unsigned(calendarNow.date().day()));
            qd::store::Recordset<qd::store::Appointment> rs(*db, qd::store::queries::appointmentsOnDay(day));
            // Slot 0 is the 6:00 slot. The braces around this part end the recordset and the
            // database before the agent opens the same file.
            qd::store::addAppointment(rs, day, 0, {QStringLiteral("Early start"), 0, false, {}});
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No socket exists at this path, so connecting fails at once and the reminder can't appear
        // on the tester's real desktop.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus")));
        QProcess agent;
        const auto stopAgent = qScopeGuard([&agent] { stop(agent); });
        agent.setProcessEnvironment(environment);
        // waitForReadyRead() watches only the current read channel, so without this a message on
        // standard error would not end the wait.
        agent.setReadChannel(QProcess::StandardError);
        agent.start(installed(QStringLiteral("bin/quillday-reminders")), {calendar});
        QByteArray said;
        // A message may arrive in pieces, so they are gathered up to the first line end. The loop
        // also ends when 30 seconds pass without output or the agent quits; the check below then
        // shows what was said so far.
        while (!said.contains('\n') && agent.waitForReadyRead(30000))
            said += agent.readAllStandardError();
        QVERIFY2(said.contains("no desktop notification service answers"), said.constData());
        // Having no service to show the reminder must not end the agent.
        QCOMPARE(agent.state(), QProcess::Running);
    }
};

// Makes a GUI application object before the tests run, so this test needs a display or a Qt
// platform set for it, apart from the programs that it starts offscreen.
QTEST_MAIN(InstallTest)
#include "tst_install.moc"
