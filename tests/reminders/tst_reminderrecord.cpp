// The record of the reminders shown, which the day view and
// quillday-reminders share: its lines, what the program takes as reminded,
// the last slot shown, a new day's first line dropping the old days, and a
// place that cannot be written.
#include "reminders/ReminderRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace qd;
using reminders::Reminder;
using reminders::ReminderRecord;

namespace {

// The expected file contents below spell this date out as 2026-12-18, so a change here needs the
// same change in those literals.
const Date Day = Date::fromYmd(2026, 12, 18);

// A file that cannot be opened gives a null string, so a record that was never written fails the
// comparison with the expected lines.
QString contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// Each test that writes a record does so in its own QTemporaryDir, so no lines carry over from one
// test to the next.
class ReminderRecordTest : public QObject {
    Q_OBJECT
private slots:
    void linesNameTheDaySlotAndWhoShowedIt();
    void theProgramTakesAsRemindedWhatItShowedOrTheAgentShowed_data();
    void theProgramTakesAsRemindedWhatItShowedOrTheAgentShowed();
    void aNewDayDropsTheOldDays();
    void linesThatDoNotReadArePassedOver();
    void anUnwritableFolderStillKeepsWhatWasShown();
};

void ReminderRecordTest::linesNameTheDaySlotAndWhoShowedIt()
{
    QTemporaryDir folder;
    const QString calendar = folder.filePath(QStringLiteral("Quillday.mdb"));
    ReminderRecord record(calendar);
    QCOMPARE(record.path(), calendar + QStringLiteral(".reminded"));
    // With nothing recorded yet the answer is -1, which lies below slot 0 and so cannot be
    // mistaken for a slot.
    QCOMPARE(record.lastShown(Day), -1);
    // The moment passed in carries 9:00, yet the line expected below holds only the date, the slot
    // and who showed it.
    record.add(Reminder::ByProgram, Day.addHours(9), 6);
    record.add(Reminder::ByAgent, Day, 8);
    QCOMPARE(contents(record.path()), QStringLiteral("2026-12-18 6 program\n2026-12-18 8 agent\n"));
    // A second record on the same calendar has seen neither add, so the 8 has to come from the
    // file.
    QCOMPARE(ReminderRecord(calendar).lastShown(Day), 8);
}

void ReminderRecordTest::theProgramTakesAsRemindedWhatItShowedOrTheAgentShowed_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("reminded");  // slot 6
    QTest::newRow("nobody") << "2026-12-18 7 agent\n" << false;
    QTest::newRow("the agent") << "2026-12-18 6 agent\n" << true;
    QTest::newRow("the program") << "2026-12-18 6 program\n" << true;
    // The "on" line cancels what the program showed before it but not what the agent showed. Its
    // place in the file counts: a program line after it is taken as reminded again.
    QTest::newRow("the program, then reminders switched on")
        << "2026-12-18 6 program\n2026-12-18 on program\n" << false;
    QTest::newRow("the agent, then reminders switched on") << "2026-12-18 6 agent\n2026-12-18 on program\n" << true;
    QTest::newRow("switched on, then the program") << "2026-12-18 on program\n2026-12-18 6 program\n" << true;
    QTest::newRow("on another day") << "2026-12-17 6 agent\n" << false;
}

void ReminderRecordTest::theProgramTakesAsRemindedWhatItShowedOrTheAgentShowed()
{
    QFETCH(QString, lines);
    QFETCH(bool, reminded);
    QTemporaryDir folder;
    const QString calendar = folder.filePath(QStringLiteral("Quillday.mdb"));
    QFile file(ReminderRecord::pathFor(calendar));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.toUtf8());
    // Closing flushes the lines to disk before the record reads them.
    file.close();
    QCOMPARE(ReminderRecord(calendar).remindedForProgram(Day, 6), reminded);
}

void ReminderRecordTest::aNewDayDropsTheOldDays()
{
    QTemporaryDir folder;
    ReminderRecord record(folder.filePath(QStringLiteral("Quillday.mdb")));
    // The 17th is written first, so the first line for the 18th has to drop it, while the second
    // line for the 18th has to keep slot 4.
    record.add(Reminder::ByAgent, Day.addDays(-1), 3);
    record.add(Reminder::ByAgent, Day, 4);
    record.add(Reminder::ByProgram, Day, 5);
    QCOMPARE(contents(record.path()), QStringLiteral("2026-12-18 4 agent\n2026-12-18 5 program\n"));
}

void ReminderRecordTest::linesThatDoNotReadArePassedOver()
{
    QTemporaryDir folder;
    const QString calendar = folder.filePath(QStringLiteral("Quillday.mdb"));
    QFile file(ReminderRecord::pathFor(calendar));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The pieces fail in different ways: slot 29, month 13, a word without fields, an unknown
    // source, and a last line cut off after its slot. Only slot 7 by the agent reads.
    file.write("2026-12-18 29 agent\n2026-13-18 4 agent\nrubbish\n2026-12-18 5 somebody\n2026-12-18 7 agent\n2026-12-18 8");
    file.close();
    const QList<reminders::ShownReminder> shown = ReminderRecord(calendar).shownOn(Day);
    // The outer parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(shown, (QList<reminders::ShownReminder>{{7, Reminder::ByAgent}}));
}

void ReminderRecordTest::anUnwritableFolderStillKeepsWhatWasShown()
{
    // With no such folder nothing reaches the disk, so the same object is asked again and must
    // answer from what it holds itself.
    ReminderRecord record(QStringLiteral("/nonexistent-folder/Quillday.mdb"));
    record.add(Reminder::ByAgent, Day, 9);
    QCOMPARE(record.lastShown(Day), 9);
}

QTEST_GUILESS_MAIN(ReminderRecordTest)
#include "tst_reminderrecord.moc"
