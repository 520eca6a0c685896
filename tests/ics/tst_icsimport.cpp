// Import of iCalendar files as other programs write them: zones, UTC,
// folded lines, escapes, non-ASCII text, all-day and recurring events,
// to-dos; the day's grid decides where each lands, and nothing in the
// calendar is written over.
#include "ics/CalendarReading.h"
#include "ics/ImportReport.h"
#include "shared/Format.h"
#include "store/Queries.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <ctime>

using namespace qd;
using namespace qd::store;

namespace {

// Central European time, written out so that no zone database is needed.
constexpr const char* ComputerZone = "CET-1CEST,M3.5.0,M10.5.0/3";
const ics::DateRange Year2027{Date::fromYmd(2027, 1, 1), Date::fromYmd(2027, 12, 31)};
// Where to-dos with no due date go.
const Date UndatedHome = Date::fromYmd(2027, 1, 15);

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(QUILLDAY_ICS_FIXTURES "/%1").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

QByteArray calendarOf(const QByteArray& components)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + components + "END:VCALENDAR\r\n";
}

// The file's own New York zone.
QByteArray newYorkZone()
{
    const QByteArray text = fixture("other-programs.ics");
    const qsizetype begin = text.indexOf("BEGIN:VTIMEZONE");
    const QByteArray end = "END:VTIMEZONE";
    return text.mid(begin, text.indexOf(end) + end.size() - begin) + "\r\n";
}

// Each appointment of the batch as "M/D/YYYY slot title".
QStringList appointmentsOf(const ics::ReadCalendar& read)
{
    QStringList appointments;
    for (const BatchAppointment& entry : read.batch.appointments())
        appointments << QStringLiteral("%1 %2 %3").arg(ShortDate(entry.day)).arg(entry.slot).arg(entry.fields.text);
    return appointments;
}

// Runs with the computer's clock in another zone, then puts it back.
class ComputerInZone {
public:
    explicit ComputerInZone(const QByteArray& zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ComputerInZone()
    {
        qputenv("TZ", ComputerZone);
        tzset();
    }
};

}  // namespace

class IcsImportTest : public QObject {
    Q_OBJECT

    test::TestDatabase calendar_;
    ics::ReadCalendar read_;
    BatchOutcome outcome_;

private slots:
    void initTestCase()
    {
        qputenv("TZ", ComputerZone);
        tzset();
        read_ = ics::readCalendar(fixture("other-programs.ics"), Year2027, UndatedHome);
        outcome_ = addEntries(calendar_.db(), read_.batch, BatchMode::Write);
    }

    void appointments_data()
    {
        QTest::addColumn<Date>("day");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("additional");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("details");  // empty: Details false; lines end with CR LF
        QTest::addColumn<bool>("struck");

        // New York 9:00 EST is 15:00 here.
        QTest::newRow("zoned time, non-ASCII title, escapes and a fold in the details")
            << Date::fromYmd(2027, 3, 2) << 18 << 1 << QStringLiteral("Team meeting – Zürich 会議")
            << QStringLiteral("Agenda: the quarter's numbers, the new office; and anything else that comes up.") << false;
        QTest::newRow("UTC in summer time, folded title")
            << Date::fromYmd(2027, 4, 15) << 7 << 2 << QStringLiteral("Budget, plan; review")
            << QStringLiteral("Bring the figures.\r\nBackslash \\ kept.") << false;
        QTest::newRow("start off the half hour: rounded down, the time kept")
            << Date::fromYmd(2027, 3, 3) << 17 << 1 << QStringLiteral("Call with Ana") << QStringLiteral("Starts 2:45p") << false;
        QTest::newRow("last slot, span capped, cancelled is struck out")
            << Date::fromYmd(2027, 3, 6) << 28 << 0 << QStringLiteral("Dinner (called off)") << QStringLiteral("Starts 8:15p") << true;
        QTest::newRow("long title cut, the whole kept in the details")
            << Date::fromYmd(2027, 3, 7) << 8 << 1 << QStringLiteral("Quarterly planning review with the whole regional")
            << QStringLiteral("Quarterly planning review with the whole regional sales team and guests") << false;
        QTest::newRow("COUNT: first of three, in summer time")
            << Date::fromYmd(2027, 9, 2) << 18 << 0 << QStringLiteral("Stand-up") << QString() << false;
        QTest::newRow("COUNT: third of three")
            << Date::fromYmd(2027, 9, 4) << 18 << 0 << QStringLiteral("Stand-up") << QString() << false;
        QTest::newRow("UNTIL: first occurrence")
            << Date::fromYmd(2027, 9, 16) << 8 << 1 << QStringLiteral("Piano lesson") << QString() << false;
        QTest::newRow("RECURRENCE-ID: the moved occurrence")
            << Date::fromYmd(2027, 9, 30) << 16 << 1 << QStringLiteral("Piano lesson (moved)") << QString() << false;
    }

    void appointments()
    {
        QFETCH(Date, day);
        QFETCH(int, slot);
        QFETCH(int, additional);
        QFETCH(QString, title);
        QFETCH(QString, details);
        QFETCH(bool, struck);
        Recordset<Appointment> rows(calendar_.db(), queries::appointmentsOnDay(day));
        QVERIFY(findByFormLocation(rows, slot));
        const Appointment& row = rows.current();
        QCOMPARE(row.Text, title);
        QCOMPARE(row.additionaltimeperiods, additional);
        QCOMPARE(row.Details, !details.isEmpty());
        if (row.Details)
            QCOMPARE(row.Memo, details);
        QCOMPARE(row.Strikethru, struck);
    }

    void recurrencesLeaveOutWhatTheFileExcludes()
    {
        const auto daysOf = [&](const QString& title) {
            QList<Date> days;
            const Recordset all(calendar_.db(), queries::allAppointments());
            for (const Appointment& row : all.rows())
                if (row.Text.startsWith(title))
                    days << row.date;
            return days;
        };
        QCOMPARE(daysOf(QStringLiteral("Stand-up")).size(), 3);
        // 23 September is an EXDATE, 30 September moved, 7 October past UNTIL.
        QCOMPARE(daysOf(QStringLiteral("Piano lesson")),
                 (QList{Date::fromYmd(2027, 9, 16), Date::fromYmd(2027, 9, 30)}));
    }

    void toDoItems_data()
    {
        QTest::addColumn<Date>("day");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("completed");

        QTest::newRow("event after the last slot") << Date::fromYmd(2027, 3, 5) << QStringLiteral("Concert")
                                                   << QStringLiteral("Starts 8:30p") << false;
        QTest::newRow("all-day event") << Date::fromYmd(2027, 5, 1) << QStringLiteral("Labour Day") << QString() << false;
        QTest::newRow("all-day, several days") << Date::fromYmd(2027, 6, 1) << QStringLiteral("Trip to Lisbon")
                                               << QStringLiteral("Until 6/3/2027") << false;
        QTest::newRow("to-do due that day") << Date::fromYmd(2027, 4, 15)
                                            << QStringLiteral("Submit Quebec Income Tax Return for 2026") << QString() << false;
        QTest::newRow("completed to-do") << Date::fromYmd(2027, 4, 10) << QStringLiteral("Renew passport") << QString() << true;
    }

    void toDoItems()
    {
        QFETCH(Date, day);
        QFETCH(QString, title);
        QFETCH(QString, details);
        QFETCH(bool, completed);
        const Recordset<ToDoItem> rows(calendar_.db(), queries::toDosOnDay(day));
        QCOMPARE(rows.recordCount(), 1);
        const ToDoItem& item = rows.rows()[0];
        QCOMPARE(item.FormLocation, 0);
        QCOMPARE(item.Text, title);
        QCOMPARE(item.Details, !details.isEmpty());
        if (item.Details)
            QCOMPARE(item.Memo, details);
        QCOMPARE(item.Completed, completed);
    }

    void aYearlyAllDayEventIsASpecialDay()
    {
        const Recordset<SpecialDay> days(calendar_.db(), queries::specialDaysInCalendarOrder());
        QCOMPARE(days.recordCount(), 1);
        QCOMPARE(days.rows()[0].Month, 7);
        QCOMPARE(days.rows()[0].Day, 4);
        QCOMPARE(days.rows()[0].Text, QStringLiteral("Sam's birthday"));
    }

    void theReportCountsEachKindAndNamesWhatWasNotRead()
    {
        const QString report = ics::importReport(read_, outcome_, Year2027, BatchMode::Write);
        QVERIFY2(report.startsWith(QStringLiteral("Appointments: 10 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                                  "To-do items: 5 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                                  "Special days: 1 imported, 0 updated, 0 unchanged, 0 skipped\n"
                                                  "Not read: 1\n"
                                                  "  journal entry \"Notes of the day\": Quillday keeps no journal\n")),
                 qPrintable(report));
    }

    void aFullSlotOrDayIsReportedNotOverwritten()
    {
        test::TestDatabase calendar;
        const Date day = Date::fromYmd(2027, 3, 2);
        Recordset<Appointment> taken(calendar.db(), queries::appointmentsOnDay(day));
        addAppointment(taken, day, 18, {QStringLiteral("Mine"), 0, false, QStringLiteral("my notes")});
        Recordset<ToDoItem> rows(calendar.db(), queries::toDosOnDay(day));
        for (int row = 0; row < ToDoRows; ++row)
            addToDo(rows, day, row, {QStringLiteral("Item %1").arg(row), false, {}});

        const ics::ReadCalendar read = ics::readCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270302T150000\r\n"
                       "SUMMARY:Theirs\r\nEND:VEVENT\r\n"
                       "BEGIN:VTODO\r\nUID:b\r\nDTSTAMP:20270101T000000Z\r\nDUE;VALUE=DATE:20270302\r\n"
                       "SUMMARY:Overflow\r\nEND:VTODO\r\n"),
            Year2027, UndatedHome);
        const BatchOutcome outcome = addEntries(calendar.db(), read.batch, BatchMode::Write);
        const QString report = ics::importReport(read, outcome, Year2027, BatchMode::Write);

        taken.refresh();
        QCOMPARE(taken.recordCount(), 1);
        QCOMPARE(taken.rows()[0].Text, QStringLiteral("Mine"));
        QCOMPARE(taken.rows()[0].Memo, QStringLiteral("my notes"));
        QVERIFY2(report.contains(QStringLiteral("Appointments: 0 imported, 0 updated, 0 unchanged, 1 skipped\n"
                                                "  skipped 3/2/2027 3:00p \"Theirs\": the slot already holds an appointment\n")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("To-do items: 0 imported, 0 updated, 0 unchanged, 1 skipped\n"
                                                "  skipped 3/2/2027 \"Overflow\": the day's to-do list is full\n")),
                 qPrintable(report));
    }

    // A meeting in New York every Monday at 10:00, 15:00 UTC: the second one
    // moved to Wednesday, the third excluded, one more added on 1 February.
    // Each lands at the same instant whatever the computer's zone, and so
    // does a Berlin time the file names without giving its zone.
    void zonedTimesKeepTheirInstantInEveryComputerZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QStringList>("appointments");
        QTest::newRow("UTC") << QByteArray("UTC0")
                             << QStringList{"1/11/2027 18 Meeting", "2/1/2027 18 Meeting", "1/27/2027 18 Meeting (moved)",
                                            "3/5/2027 4 Berlin call"};
        QTest::newRow("Central Europe") << QByteArray(ComputerZone)
                                        << QStringList{"1/11/2027 20 Meeting", "2/1/2027 20 Meeting",
                                                       "1/27/2027 20 Meeting (moved)", "3/5/2027 6 Berlin call"};
        QTest::newRow("two hours behind UTC") << QByteArray("<-02>2")
                                              << QStringList{"1/11/2027 14 Meeting", "2/1/2027 14 Meeting",
                                                             "1/27/2027 14 Meeting (moved)", "3/5/2027 0 Berlin call"};
    }

    void zonedTimesKeepTheirInstantInEveryComputerZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QStringList, appointments);
        const ComputerInZone computer(zone);
        const QByteArray meeting = "UID:meeting@test\r\nDTSTAMP:20270101T000000Z\r\nDURATION:PT1H\r\n";
        const ics::ReadCalendar read = ics::readCalendar(
            calendarOf(newYorkZone()
                       + "BEGIN:VEVENT\r\n" + meeting + "DTSTART;TZID=America/New_York:20270111T100000\r\n"
                         "RRULE:FREQ=WEEKLY;COUNT=3\r\nEXDATE;TZID=America/New_York:20270125T100000\r\n"
                         "RDATE;TZID=America/New_York:20270201T100000\r\nSUMMARY:Meeting\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\n" + meeting + "RECURRENCE-ID;TZID=America/New_York:20270118T100000\r\n"
                         "DTSTART;TZID=America/New_York:20270127T100000\r\nSUMMARY:Meeting (moved)\r\nEND:VEVENT\r\n"
                         "BEGIN:VEVENT\r\nUID:berlin@test\r\nDTSTAMP:20270101T000000Z\r\n"
                         "DTSTART;TZID=Europe/Berlin:20270305T090000\r\nSUMMARY:Berlin call\r\nEND:VEVENT\r\n"),
            Year2027, UndatedHome);
        QCOMPARE(appointmentsOf(read), appointments);
        QVERIFY(read.unreadable.isEmpty());
    }

    // The file is read one component at a time: a zone and a moved
    // occurrence count wherever they stand in their calendar, and a file
    // of two calendars gives the entries of both.
    void zonesAndMovedOccurrencesCountWhereverTheyStand()
    {
        const ComputerInZone computer("UTC0");
        const QByteArray meeting = "UID:meeting@test\r\nDTSTAMP:20270101T000000Z\r\nDURATION:PT1H\r\n";
        const ics::ReadCalendar read = ics::readCalendar(
            calendarOf("BEGIN:VEVENT\r\n" + meeting + "RECURRENCE-ID;TZID=America/New_York:20270118T100000\r\n"
                       "DTSTART;TZID=America/New_York:20270127T100000\r\nSUMMARY:Meeting (moved)\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\n" + meeting + "DTSTART;TZID=America/New_York:20270111T100000\r\n"
                       "RRULE:FREQ=WEEKLY;COUNT=3\r\nEXDATE;TZID=America/New_York:20270125T100000\r\n"
                       "RDATE;TZID=America/New_York:20270201T100000\r\nSUMMARY:Meeting\r\nEND:VEVENT\r\n"
                       + newYorkZone())
                + calendarOf("BEGIN:VEVENT\r\nUID:berlin@test\r\nDTSTAMP:20270101T000000Z\r\n"
                             "DTSTART;TZID=Europe/Berlin:20270305T090000\r\nSUMMARY:Berlin call\r\nEND:VEVENT\r\n"),
            Year2027, UndatedHome);
        QCOMPARE(appointmentsOf(read), (QStringList{"1/27/2027 18 Meeting (moved)", "1/11/2027 18 Meeting",
                                                     "2/1/2027 18 Meeting", "3/5/2027 4 Berlin call"}));
        QVERIFY(read.unreadable.isEmpty());
    }

    // The calendar has no field for these; they go into the details, and
    // the report names what is left out.
    void whatTheCalendarCannotHoldIsKeptOrReported()
    {
        const ics::ReadCalendar read = ics::readCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:trip@test\r\nDTSTAMP:20270101T000000Z\r\n"
                       "DTSTART:20270315T090000\r\nDTEND:20270316T100000\r\nSUMMARY:Workshop\r\n"
                       "LOCATION:Room 4\\, second floor\r\nURL:https://example.com/workshop\r\n"
                       "ATTENDEE;CN=Ana Lopez:mailto:ana@example.com\r\nATTENDEE:mailto:bo@example.com\r\n"
                       "CATEGORIES:Work,Travel\r\nDESCRIPTION:Bring slides.\r\n"
                       "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Soon\r\nEND:VALARM\r\n"
                       "END:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:night@test\r\nDTSTAMP:20270101T000000Z\r\n"
                       "DTSTART:20270310T221500\r\nDTEND:20270312T093000\r\nSUMMARY:Night shift\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nUID:gone@test\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20200105T090000\r\n"
                       "RRULE:FREQ=YEARLY;COUNT=2\r\nSUMMARY:Over long ago\r\nEND:VEVENT\r\n"
                       "BEGIN:VTODO\r\nUID:someday@test\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Some day\r\n"
                       "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nDESCRIPTION:Now\r\nEND:VALARM\r\n"
                       "END:VTODO\r\n"),
            Year2027, UndatedHome);

        QCOMPARE(read.batch.appointments().size(), std::size_t(1));
        QCOMPARE(read.batch.appointments()[0].fields.details,
                 QStringLiteral("Until 3/16/2027 10:00a\r\nLocation: Room 4, second floor\r\n"
                                "URL: https://example.com/workshop\r\n"
                                "Attendees: Ana Lopez <ana@example.com>, bo@example.com\r\n"
                                "Categories: Work, Travel\r\nBring slides."));
        QCOMPARE(read.batch.toDos().size(), std::size_t(2));
        QCOMPARE(read.batch.toDos()[0].day, Date::fromYmd(2027, 3, 10));
        QCOMPARE(read.batch.toDos()[0].fields.details, QStringLiteral("Starts 10:15p\r\nUntil 3/12/2027 9:30a"));
        QCOMPARE(read.batch.toDos()[1].day, UndatedHome);
        QCOMPARE(read.batch.toDos()[1].fields.text, QStringLiteral("Some day"));
        QVERIFY(read.unreadable.isEmpty());

        test::TestDatabase calendar;
        const QString report = ics::importReport(read, addEntries(calendar.db(), read.batch, BatchMode::Write),
                                                 Year2027, BatchMode::Write);
        QVERIFY2(report.contains(QStringLiteral("Recurring, with no occurrence from 1/1/2027 through 12/31/2027: 1\n"
                                                "  event \"Over long ago\"\n"
                                                "Alarms left out: 2 (Quillday reminds of every appointment by its own lead time)\n"
                                                "To-dos with no due date: 1, put on 1/15/2027\n")),
                 qPrintable(report));
    }

    void recurrencesStayInsideTheRange()
    {
        // No COUNT or UNTIL: only the range bounds it.
        const ics::ReadCalendar read = ics::readCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:c\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20200106T090000Z\r\n"
                       "RRULE:FREQ=DAILY\r\nSUMMARY:Every day\r\nEND:VEVENT\r\n"),
            {Date::fromYmd(2027, 3, 1), Date::fromYmd(2027, 3, 31)}, UndatedHome);
        QCOMPARE(read.batch.appointments().size(), std::size_t(31));
        QCOMPARE(read.batch.appointments().front().day, Date::fromYmd(2027, 3, 1));
        QCOMPARE(read.batch.appointments().back().day, Date::fromYmd(2027, 3, 31));
    }

    // Every second of a day is far more than its places: the occurrences
    // stop where the first day runs out of room, and the report says so.
    void anEventRepeatingEverySecondStopsWhereTheDaysAreFull()
    {
        const ics::ReadCalendar read = ics::readCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:s\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270301T090000\r\n"
                       "RRULE:FREQ=SECONDLY\r\nSUMMARY:Tick\r\nEND:VEVENT\r\n"),
            {Date::fromYmd(2027, 3, 1), Date::fromYmd(2027, 3, 2)}, UndatedHome);
        QCOMPARE(read.batch.appointments().size(), std::size_t(AppointmentSlots + ToDoRows));
        QCOMPARE(read.unreadable,
                 QStringList{"event \"Tick\": repeats more often than its days have room for; the occurrences after "
                             "3/1/2027 9:00a were left out"});
    }

    // The rules are followed from the range's first day, not from their
    // start: the occurrences must be those the whole rule gives there. The
    // times float: libical's own steps of hours and less slip at each
    // change of summer time in a zone.
    void aRuleTakenUpAtTheRangeGivesTheOccurrencesOfTheWholeRule_data()
    {
        QTest::addColumn<QByteArray>("rule");
        QTest::newRow("every third day") << QByteArray("FREQ=DAILY;INTERVAL=3");
        QTest::newRow("every other week, two days") << QByteArray("FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TH");
        QTest::newRow("the 31st of the months that have one") << QByteArray("FREQ=MONTHLY;BYMONTHDAY=31");
        QTest::newRow("the last Friday of the month") << QByteArray("FREQ=MONTHLY;BYDAY=-1FR");
        QTest::newRow("every seven hours") << QByteArray("FREQ=HOURLY;INTERVAL=7");
        QTest::newRow("every 90 minutes") << QByteArray("FREQ=MINUTELY;INTERVAL=90");
        QTest::newRow("every 2000 seconds") << QByteArray("FREQ=SECONDLY;INTERVAL=2000");
        QTest::newRow("until a day in the range") << QByteArray("FREQ=DAILY;INTERVAL=2;UNTIL=20270320T000000Z");
    }

    void aRuleTakenUpAtTheRangeGivesTheOccurrencesOfTheWholeRule()
    {
        QFETCH(QByteArray, rule);
        const QByteArray text = calendarOf("BEGIN:VEVENT\r\nUID:r\r\nDTSTAMP:20270101T000000Z\r\n"
                                           "DTSTART:20250106T083000\r\nRRULE:" + rule
                                           + "\r\nSUMMARY:Rule\r\nEND:VEVENT\r\n");
        const ics::DateRange march{Date::fromYmd(2027, 3, 1), Date::fromYmd(2027, 3, 31)};
        const ics::ReadCalendar fromTheStart = ics::readCalendar(text, {Date::fromYmd(2025, 1, 1), march.last}, UndatedHome);
        const ics::ReadCalendar fromTheRange = ics::readCalendar(text, march, UndatedHome);
        QStringList wholeRule;
        for (const QString& label : appointmentsOf(fromTheStart))
            if (label.startsWith(u"3/") && label.contains(u"/2027 "))
                wholeRule << label;
        QVERIFY(!wholeRule.isEmpty());
        QCOMPARE(appointmentsOf(fromTheRange), wholeRule);
    }

    // libical takes time by the square of a line's length; an inline
    // attachment of megabytes is no entry's text.
    void anOverlongLineIsLeftOutAndNamed()
    {
        const ics::ReadCalendar read = ics::readCalendar(
            calendarOf("BEGIN:VEVENT\r\nUID:l\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270302T090000\r\n"
                       "SUMMARY:Slides\r\nATTACH;ENCODING=BASE64;VALUE=BINARY:" + QByteArray(70000, 'A') + "\r\n "
                       + QByteArray(70000, 'A') + "\r\nEND:VEVENT\r\n"),
            Year2027, UndatedHome);
        QCOMPARE(appointmentsOf(read), QStringList{"3/2/2027 6 Slides"});
        QCOMPARE(read.unreadable, QStringList{"line 9 (ATTACH): 140041 bytes long, more than the 65536 read in one line"});
    }

    // The file is read a piece at a time: a line, or the fold of one, that
    // the end of a piece cuts is read as one line all the same.
    void aLineCutByTheEndOfAPieceReadStaysWhole_data()
    {
        QTest::addColumn<qsizetype>("foldEnd");
        for (qsizetype end : {65534, 65535, 65536, 65537, 65538, 131072})
            QTest::addRow("fold ending at byte %lld", qlonglong(end)) << end;
    }

    void aLineCutByTheEndOfAPieceReadStaysWhole()
    {
        QFETCH(qsizetype, foldEnd);
        const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                                "BEGIN:VEVENT\r\nUID:pad\r\nDTSTAMP:20270101T000000Z\r\nDTSTART:20270301T090000\r\n"
                                "SUMMARY:Padded\r\n";
        const QByteArray folded = "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:fold\r\nDTSTAMP:20270101T000000Z\r\n"
                                  "DTSTART:20270302T090000\r\nSUMMARY:Folded\r\nDESCRIPTION:Two hal\r\n";
        // Padding lines, each shorter than the longest line read.
        QByteArray padding;
        for (qsizetype left = foldEnd - head.size() - folded.size(); left > 0;) {
            const qsizetype line = std::min<qsizetype>(left, 60000);
            padding += "X-PAD:" + QByteArray(std::max<qsizetype>(line - 8, 0), 'x') + "\r\n";
            left -= std::max<qsizetype>(line, 8);
        }
        const QByteArray text = head + padding + folded + " ves\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QCOMPARE(text.indexOf("Two hal\r\n") + 9, foldEnd);
        const ics::ReadCalendar read = ics::readCalendar(text, Year2027, UndatedHome);
        QCOMPARE(appointmentsOf(read), (QStringList{"3/1/2027 6 Padded", "3/2/2027 6 Folded"}));
        QCOMPARE(read.batch.appointments()[1].fields.details, QStringLiteral("Two halves"));
        QVERIFY(read.unreadable.isEmpty());
    }

    // Read on, these would roll over onto another day.
    void datesNoClockShowsAreReportedNotMoved_data()
    {
        QTest::addColumn<QByteArray>("component");
        QTest::addColumn<QString>("reason");
        const QString event = QStringLiteral("event \"Odd\": no valid start date in the years 100-9999");
        QTest::newRow("31 February") << QByteArray("BEGIN:VEVENT\r\nDTSTART:20270231T090000\r\n") << event;
        QTest::newRow("31 February in UTC") << QByteArray("BEGIN:VEVENT\r\nDTSTART:20270231T090000Z\r\n") << event;
        QTest::newRow("all day on day 99") << QByteArray("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20270399\r\n") << event;
        QTest::newRow("month 13") << QByteArray("BEGIN:VEVENT\r\nDTSTART:20271301T090000\r\n") << event;
        QTest::newRow("hour 99") << QByteArray("BEGIN:VEVENT\r\nDTSTART:20270315T990000\r\n") << event;
        QTest::newRow("minute 75") << QByteArray("BEGIN:VEVENT\r\nDTSTART:20270315T097500\r\n") << event;
        QTest::newRow("a year libical cannot carry")
            << QByteArray("BEGIN:VEVENT\r\nDTSTART:30050501T090000\r\n")
            << QStringLiteral("event \"Odd\": start date in 3005, after 3000, the last year iCalendar files carry here");
        QTest::newRow("to-do due 30 February")
            << QByteArray("BEGIN:VTODO\r\nDUE;VALUE=DATE:20270230\r\n")
            << QStringLiteral("to-do \"Odd\": no valid due date in the years 100-9999");
    }

    void datesNoClockShowsAreReportedNotMoved()
    {
        QFETCH(QByteArray, component);
        QFETCH(QString, reason);
        const QByteArray kind = component.mid(6, component.indexOf("\r\n") - 6);
        const ics::ReadCalendar read = ics::readCalendar(
            calendarOf(component + "UID:odd\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Odd\r\nEND:" + kind + "\r\n"),
            Year2027, UndatedHome);
        QVERIFY(read.batch.appointments().empty());
        QVERIFY(read.batch.toDos().empty());
        QCOMPARE(read.unreadable, QStringList{reason});
    }

    void notICalendar_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain text") << QByteArray("Dentist on Tuesday at 9\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << fixture("other-programs.ics").left(900);
        QTest::newRow("a vCard") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Sam\r\nEND:VCARD\r\n");
    }

    void notICalendar()
    {
        QFETCH(QByteArray, text);
        QVERIFY_THROWS_EXCEPTION(ics::NotICalendar, ics::readCalendar(text, Year2027, UndatedHome));
    }
};

QTEST_GUILESS_MAIN(IcsImportTest)
#include "tst_icsimport.moc"
