// The quillday-ics program as a user runs it: exit status, messages, the
// report, and a calendar left exactly as it was whenever an import is
// refused or only tried.
#include "shared/Format.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

using namespace qd;
using namespace qd::store;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runTool(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(QUILLDAY_ICS_TOOL), arguments);
    if (!tool.waitForFinished(60000))
        qFatal("quillday-ics did not finish");
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

QByteArray fingerprint(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
           + QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(QUILLDAY_ICS_FIXTURES "/%1").arg(QLatin1String(name)));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray manyEvents(int count)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n";
    for (int i = 0; i < count; ++i) {
        const Date day = Date::fromYmd(2027, 1, 1).addDays(i / 10);
        const Date start = store::slotStart(day, 2 * (i % 10));
        text += QStringLiteral("BEGIN:VEVENT\r\nUID:%1@test\r\nDTSTAMP:20270101T000000Z\r\n"
                               "DTSTART:%2\r\nSUMMARY:Event %1\r\nEND:VEVENT\r\n")
                    .arg(i).arg(Format(start, u"yyyymmdd") + u'T' + Format(start, u"hhnnss"))
                    .toUtf8();
    }
    return text + "END:VCALENDAR\r\n";
}

}  // namespace

class IcsCommandTest : public QObject {
    Q_OBJECT

private slots:
    void exportedFileImportsIntoABlankCalendar()
    {
        test::TestDatabase source;
        QVERIFY(runTool({"import", "--from", "1/1/2027", "--to", "12/31/2027",
                         QStringLiteral(QUILLDAY_ICS_FIXTURES "/other-programs.ics"), source.path()}).exitCode == 0);
        const QString ics = source.folder() + QStringLiteral("/out.ics");
        const Run exported = runTool({"export", source.path(), ics});
        QCOMPARE(exported.exitCode, 0);
        QVERIFY(exported.out.isEmpty());
        const Run toStdout = runTool({"export", "--from", "3/2/2027", "--to", "3/2/2027", source.path()});
        QCOMPARE(toStdout.exitCode, 0);
        QVERIFY(toStdout.out.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\n")));
        QCOMPARE(toStdout.out.count(QStringLiteral("BEGIN:VEVENT")), 1 + 1);   // that day's event and the special day

        test::TestDatabase target;
        const Run imported = runTool({"import", "--from", "1/1/2027", "--to", "12/31/2027", ics, target.path()});
        QCOMPARE(imported.exitCode, 0);
        QVERIFY2(imported.out.startsWith(QStringLiteral("Appointments: 10 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                                        "To-do items: 5 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                                        "Special days: 1 imported, 0 updated, 0 unchanged, 0 skipped\n")),
                 qPrintable(imported.out));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("ics");        // empty: no such file
        QTest::addColumn<QByteArray>("calendar");   // empty: a fresh calendar
        QTest::addColumn<bool>("heldByProgram");
        QTest::addColumn<QString>("message");

        const QByteArray good = fixture("other-programs.ics");
        QTest::newRow("not iCalendar") << QByteArray("Dentist on Tuesday\n") << QByteArray() << false
                                       << QStringLiteral("is not an iCalendar file");
        QTest::newRow("cut short") << good.left(900) << QByteArray() << false << QStringLiteral("is not an iCalendar file");
        QTest::newRow("no such file") << QByteArray() << QByteArray() << false << QStringLiteral("Cannot read");
        QTest::newRow("calendar is not ours") << good << QByteArray("just some text\n") << false
                                              << QStringLiteral("is not a Quillday calendar");
        QTest::newRow("calendar held by a running program") << good << QByteArray() << true
                                                            << QStringLiteral("is open in a running Quillday");
    }

    void refusals()
    {
        QFETCH(QByteArray, ics);
        QFETCH(QByteArray, calendar);
        QFETCH(bool, heldByProgram);
        QFETCH(QString, message);
        test::TestDatabase fresh;
        const QString icsPath = fresh.folder() + QStringLiteral("/in.ics");
        if (!ics.isEmpty())
            writeFile(icsPath, ics);
        if (!calendar.isEmpty()) {
            fresh.close();
            writeFile(fresh.path(), calendar);
        }
        if (heldByProgram)
            QVERIFY(fresh.db().claim());
        const QByteArray before = fingerprint(fresh.path());

        const Run run = runTool({"import", icsPath, fresh.path()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("Nothing was imported; the calendar is unchanged.")), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(fingerprint(fresh.path()), before);
    }

    void exportNeverWritesOverACalendar_data()
    {
        QTest::addColumn<QString>("out");  // beside the exported calendar
        QTest::newRow("the calendar exported") << "Quillday.mdb";
        QTest::newRow("the calendar exported, named another way") << "./Quillday.mdb";
        QTest::newRow("another calendar") << "QuilldayArchive.mdb";
    }

    void exportNeverWritesOverACalendar()
    {
        QFETCH(QString, out);
        test::TestDatabase calendar;
        const QString outPath = calendar.folder() + u'/' + out;
        QFile::copy(calendar.path(), calendar.folder() + QStringLiteral("/QuilldayArchive.mdb"));
        calendar.close();
        const QByteArray before = fingerprint(outPath);

        const Run run = runTool({"export", calendar.path(), outPath});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("is a Quillday calendar; an export is never written over one")),
                 qPrintable(run.err));
        QCOMPARE(fingerprint(outPath), before);
    }

    // Only another tool stores a day like 13/40; written out, it came back
    // every year on 9 February.
    void specialDaysNoYearHasAreLeftOutOfTheExportAndNamed()
    {
        test::TestDatabase calendar;
        calendar.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON;"
                                        "INSERT INTO SpecialDays (Month, Day, Text) VALUES (13, 40, 'Nowhere'), "
                                        "(2, 30, 'Too late'), (2, 29, 'Leap day')"));
        calendar.close();
        const Run run = runTool({"export", calendar.path()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QStringLiteral("quillday-ics: left out special day \"Too late\" on 2/30: no year has that date\n"
                                         "quillday-ics: left out special day \"Nowhere\" on 13/40: no year has that date\n"));
        QCOMPARE(run.out.count(QStringLiteral("BEGIN:VEVENT")), 1);
        QVERIFY(run.out.contains(QStringLiteral("SUMMARY:Leap day")));
    }

    // libical writes a later year as 00000000T000000, which no program reads.
    void entriesPastTheYearsICalendarCarriesAreLeftOutAndNamed()
    {
        test::TestDatabase calendar;
        const Date far = Date::fromYmd(3005, 5, 1);
        Recordset<Appointment> appointments(calendar.db(), queries::appointmentsOnDay(far));
        addAppointment(appointments, far, 8, {QStringLiteral("Far ahead"), 0, false, {}});
        Recordset<ToDoItem> toDos(calendar.db(), queries::toDosOnDay(Date::fromYmd(9999, 12, 31)));
        addToDo(toDos, Date::fromYmd(9999, 12, 31), 0, {QStringLiteral("Last day"), false, {}});
        calendar.close();

        const Run run = runTool({"export", calendar.path()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QStringLiteral("quillday-ics: left out appointment \"Far ahead\" on 5/1/3005: iCalendar files "
                                         "carry no year after 3000 here\n"
                                         "quillday-ics: left out to-do \"Last day\" on 12/31/9999: iCalendar files "
                                         "carry no year after 3000 here\n"));
        QVERIFY(!run.out.contains(QStringLiteral("00000000")));
        QCOMPARE(run.out.count(QStringLiteral("BEGIN:VEVENT")) + run.out.count(QStringLiteral("BEGIN:VTODO")), 0);
    }

    // An export only reads the calendar.
    void exportReadsACalendarInAReadOnlyFolder()
    {
        test::TestDatabase calendar;
        calendar.close();
        QFile::setPermissions(calendar.path(), QFile::ReadOwner);
        QFile::setPermissions(calendar.folder(), QFile::ReadOwner | QFile::ExeOwner);
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(calendar.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (QFileInfo(calendar.folder()).isWritable())
            QSKIP("this user (root) writes to read-only folders");

        const Run run = runTool({"export", calendar.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QVERIFY(run.out.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\n")));
    }

    void undatedToDosGoWhereTheUserSays()
    {
        test::TestDatabase calendar;
        const QString ics = calendar.folder() + QStringLiteral("/undated.ics");
        writeFile(ics, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VTODO\r\nUID:u@test\r\n"
                       "DTSTAMP:20270101T000000Z\r\nSUMMARY:Some day\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        const Run run = runTool({"import", "--undated-to", "2/3/2027", ics, calendar.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("To-do items: 1 imported, 0 updated, 0 unchanged, 0 skipped\n")),
                 qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("To-dos with no due date: 1, put on 2/3/2027\n")), qPrintable(run.out));
        const Recordset<ToDoItem> items(calendar.db(), queries::toDosOnDay(Date::fromYmd(2027, 2, 3)));
        QCOMPARE(items.recordCount(), 1);
    }

    void aDryRunReportsAndWritesNothing()
    {
        test::TestDatabase calendar;
        calendar.close();
        const QByteArray before = fingerprint(calendar.path());
        const Run run = runTool({"import", "--dry-run", "--from", "1/1/2027", "--to", "12/31/2027",
                                 QStringLiteral(QUILLDAY_ICS_FIXTURES "/other-programs.ics"), calendar.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("Appointments: 10 imported, 0 updated, 0 unchanged, 0 skipped\n")));
        QVERIFY(run.out.endsWith(QStringLiteral("Dry run: nothing was written to the calendar.\n")));
        QCOMPARE(fingerprint(calendar.path()), before);
    }

    void largeImportsShowTheirProgress()
    {
        test::TestDatabase calendar;
        const QString ics = calendar.folder() + QStringLiteral("/many.ics");
        writeFile(ics, manyEvents(2500));
        const Run run = runTool({"import", ics, calendar.path()});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("Appointments: 2500 imported, 0 updated, 0 unchanged, 0 skipped\n")));
        QVERIFY2(run.err.contains(QStringLiteral("Importing: 1000 of 2500 entries")), qPrintable(run.err));
        QVERIFY(run.err.endsWith(QStringLiteral("Importing: 2500 of 2500 entries\n")));
    }

    // The entries read wait in temporary files until they are placed; where
    // none can be written, nothing is imported.
    void entriesThatCannotBeKeptAsideImportNothing()
    {
        test::TestDatabase calendar;
        calendar.close();
        const QByteArray before = fingerprint(calendar.path());
        const QString ics = calendar.folder() + QStringLiteral("/many.ics");
        writeFile(ics, manyEvents(6000));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), calendar.folder() + QStringLiteral("/no such folder"));
        const Run run = runTool({"import", ics, calendar.path()}, environment);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith(QStringLiteral("quillday-ics: The entries read could not be kept in a temporary file: ")),
                 qPrintable(run.err));
        QVERIFY(run.err.endsWith(QStringLiteral("\nNothing was imported; the calendar is unchanged.\n")));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(fingerprint(calendar.path()), before);
    }

    // Small files that once took a minute of CPU, or all the memory.
    void hostileFilesAreDealtWithQuickly_data()
    {
        QTest::addColumn<QByteArray>("ics");   // empty: /dev/zero
        QTest::addColumn<QString>("said");     // on the standard output or error
        const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:h\r\n"
                                "DTSTAMP:20270101T000000Z\r\n";
        const QByteArray tail = "SUMMARY:T\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QTest::newRow("every second since 1970")
            << head + "DTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY\r\n" + tail
            << QStringLiteral("repeats more often than its days have room for");
        QTest::newRow("a billion seconds counted from 1970")
            << head + "DTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY;COUNT=1000000000\r\n" + tail
            << QStringLiteral("repeats too often before 1/1/2027 to be followed to it");
        QByteArray excluded;
        for (int minute = 0; minute < 1440; ++minute)
            excluded += QStringLiteral("EXDATE:20270101T%1%2").arg(minute / 60, 2, 10, QChar(u'0'))
                            .arg(minute % 60, 2, 10, QChar(u'0')).toLatin1() + "00\r\n";
        QTest::newRow("every minute, a day of them excluded")
            << head + "DTSTART:20270101T000000\r\nRRULE:FREQ=MINUTELY\r\n" + excluded + tail
            << QStringLiteral("the occurrences after 1/2/2027 12:52a were left out");
        QTest::newRow("7 MB of long lines")
            << head + "DTSTART:20270101T100000\r\n" + ("X-NOTE:" + QByteArray(1000000, 'x') + "\r\n").repeated(7) + tail
            << QStringLiteral("line 8 (X-NOTE): 1000009 bytes long");
        QTest::newRow("no end at all") << QByteArray() << QStringLiteral("is larger than 64 MB");
    }

    void hostileFilesAreDealtWithQuickly()
    {
        QFETCH(QByteArray, ics);
        QFETCH(QString, said);
        test::TestDatabase calendar;
        calendar.close();
        QString icsPath = QStringLiteral("/dev/zero");
        if (!ics.isEmpty()) {
            icsPath = calendar.folder() + QStringLiteral("/hostile.ics");
            writeFile(icsPath, ics);
        }
        QElapsedTimer took;
        took.start();
        const Run run = runTool({"import", "--dry-run", "--from", "1/1/2027", "--to", "12/31/2027", icsPath, calendar.path()});
        // Two seconds where they once took up to a minute; the bound leaves
        // room for a busy machine and the sanitizers.
        QVERIFY2(took.elapsed() < 6000, qPrintable(QString::number(took.elapsed())));
        QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{"merge", "a.ics", "b.mdb"};
        QTest::newRow("not a date") << QStringList{"export", "--from", "2027-01-01", "b.mdb"};
        QTest::newRow("range backwards") << QStringList{"export", "--from", "2/1/2027", "--to", "1/1/2027", "b.mdb"};
        QTest::newRow("import without a calendar") << QStringList{"import", "a.ics"};
        QTest::newRow("dry run of an export") << QStringList{"export", "--dry-run", "b.mdb"};
        QTest::newRow("undated to-dos of an export") << QStringList{"export", "--undated-to", "1/1/2027", "b.mdb"};
        QTest::newRow("undated to-dos to no date") << QStringList{"import", "--undated-to", "someday", "a.ics", "b.mdb"};
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = runTool(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("usage: quillday-ics export")), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(IcsCommandTest)
#include "tst_icscommand.moc"
