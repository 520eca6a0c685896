// The date value and its text forms.
#include "shared/Date.h"
#include "shared/Format.h"

#include <QTest>

using qd::Date;
using qd::Format;

// Checks the Date value and the Format function against fixed expected results, without a window.
// Data-driven tests come in pairs: the function ending in _data fills a table, and the test of the
// same name runs once per row, fetching columns by the names given there. The other tests build
// dates directly and compare them exactly, since Date is expected to hold times without rounding
// error. Day numbers, calendar fields and OLE values are converted into each other in both
// directions, so an error in one conversion shows against another.
class DateTimeTest : public QObject {
    Q_OBJECT
private slots:
    void dayNumbers_data();
    void dayNumbers();
    void everyDayRoundTrips();
    void oleValuesBeforeTheEpoch();
    void addMonthsClampsToMonthEnd_data();
    void addMonthsClampsToMonthEnd();
    void slotTimesDoNotDrift();
    void weekdays();
    void formatPatterns_data();
    void formatPatterns();
    void numberPatterns();
};

void DateTimeTest::dayNumbers_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<qint64>("number");
    // Day 0 is 30 December 1899. The years 1900 to 2000 have 36890 days, so 1 January 2001 is
    // 36890 + 2 = 36892, and 14 December, 347 days later, is 37239.
    QTest::newRow("epoch") << 1899 << 12 << 30 << qint64(0);
    QTest::newRow("2001-01-01") << 2001 << 1 << 1 << qint64(36892);
    QTest::newRow("2001-02-25") << 2001 << 2 << 25 << qint64(36947);
    QTest::newRow("2001-12-14") << 2001 << 12 << 14 << qint64(37239);
    QTest::newRow("before epoch") << 1899 << 12 << 29 << qint64(-1);
}

void DateTimeTest::dayNumbers()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(qint64, number);
    const Date date = Date::fromYmd(year, unsigned(month), unsigned(day));
    QCOMPARE(date.wholeDay(), number);
    // The way back is checked too, so the number must give exactly the date it came from, with no
    // time of day left on it.
    QCOMPARE(Date::fromDayNumber(number), date);
}

void DateTimeTest::everyDayRoundTrips()
{
    // 1800 to 2200 through day numbers, calendar fields and OLE values.
    const auto first = Date::fromYmd(1800, 1, 1).wholeDay();
    const auto last = Date::fromYmd(2200, 12, 31).wholeDay();
    // The range covers 1800, 1900, 2100 and 2200, which are not leap years, and 2000, which is
    // one, so the century rules are all crossed. The loop stops at the first bad day, because
    // QFAIL returns from the test.
    for (auto n = first; n <= last; ++n) {
        const Date day = Date::fromDayNumber(n);
        // Half past twelve is 25/48 of a day, which a binary fraction cannot hold exactly; a
        // conversion from OLE that cut off instead of rounding could miss the minute.
        const Date noon = day.addHours(12).addMinutes(30);
        if (Date::fromYmd(day.year(), day.month(), day.day()) != day || Date::fromOle(noon.ole()) != noon
            || noon.datePart() != day || day.addDays(1).wholeDay() != n + 1)
            QFAIL(qPrintable(QStringLiteral("day %1 does not round-trip").arg(n)));
    }
}

void DateTimeTest::oleValuesBeforeTheEpoch()
{
    // Before the epoch the fraction still counts forward from midnight.
    const Date sixAm = Date::fromYmdHms(1899, 12, 29, 6, 0, 0);
    // The whole part -1 names 29 December, and the fraction .25 adds six hours to it, so the value
    // is -1.25 and not -0.75. Before the epoch a later hour therefore gives a smaller number, and
    // OLE values cannot be compared for order there.
    QCOMPARE(sixAm.ole(), -1.25);
    QCOMPARE(Date::fromOle(-1.25), sixAm);
    // After the epoch both parts count the same way: 37239 is 14 December 2001 and .75 of a day is
    // 18 hours.
    QCOMPARE(Date::fromOle(37239.75), Date::fromYmdHms(2001, 12, 14, 18, 0, 0));
}

void DateTimeTest::addMonthsClampsToMonthEnd_data()
{
    QTest::addColumn<Date>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<Date>("expected");
    // February 2001 has no 31st, so the day falls back to the 28th; spilling over would give 3
    // March instead.
    QTest::newRow("31 Jan + 1, common year") << Date::fromYmd(2001, 1, 31) << 1 << Date::fromYmd(2001, 2, 28);
    QTest::newRow("31 Jan + 1, leap year") << Date::fromYmd(2004, 1, 31) << 1 << Date::fromYmd(2004, 2, 29);
    // Twelve months on, the year has changed to one without 29 February, so the clamp must use the
    // target year's month length.
    QTest::newRow("29 Feb + 12") << Date::fromYmd(2004, 2, 29) << 12 << Date::fromYmd(2005, 2, 28);
    QTest::newRow("31 Mar - 1") << Date::fromYmd(2001, 3, 31) << -1 << Date::fromYmd(2001, 2, 28);
    QTest::newRow("31 Oct + 1") << Date::fromYmd(2001, 10, 31) << 1 << Date::fromYmd(2001, 11, 30);
    // Month 12 + 1 wraps to January of the next year, and since the 15th exists there, no clamping
    // takes place.
    QTest::newRow("15 Dec + 1 crosses year") << Date::fromYmd(2001, 12, 15) << 1 << Date::fromYmd(2002, 1, 15);
    QTest::newRow("time kept") << Date::fromYmdHms(2001, 1, 31, 14, 5, 9) << 1
                               << Date::fromYmdHms(2001, 2, 28, 14, 5, 9);
}

void DateTimeTest::addMonthsClampsToMonthEnd()
{
    QFETCH(Date, from);
    QFETCH(int, months);
    QFETCH(Date, expected);
    QCOMPARE(from.addMonths(months), expected);
}

void DateTimeTest::slotTimesDoNotDrift()
{
    const Date day = Date::fromYmd(2001, 3, 15);
    // Starting at 6:00, 28 steps of 30 minutes make 14 hours, so the last step must land on 20:00
    // exactly. Half an hour is 1/48 of a day, and adding that up as a binary fraction could end
    // slightly off.
    Date t = day.addHours(6);
    for (int i = 0; i < 28; ++i)
        t = t.addMinutes(30);
    QCOMPARE(t, Date::fromYmdHms(2001, 3, 15, 20, 0, 0));
    QCOMPARE(Date::fromOle(t.ole()), t);
}

void DateTimeTest::weekdays()
{
    // 4 March 2001 was a Sunday, the day on which the two countings differ most: first of a week
    // that starts on Sunday, seventh of one that starts on Monday.
    const Date sunday = Date::fromYmd(2001, 3, 4);
    QCOMPARE(sunday.weekdaySundayFirst(), 1u);
    QCOMPARE(sunday.weekdayMondayFirst(), 7u);
    QCOMPARE(sunday.addDays(1).weekdaySundayFirst(), 2u);
    QCOMPARE(sunday.addDays(1).weekdayMondayFirst(), 1u);
    // Twenty-three hours after midnight is still the same day; the 24th reaches the next midnight,
    // which already belongs to the following day.
    QVERIFY(sunday.addHours(23).isSameDay(sunday));
    QVERIFY(!sunday.addHours(24).isSameDay(sunday));
}

void DateTimeTest::formatPatterns_data()
{
    QTest::addColumn<Date>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    const Date dec14 = Date::fromYmd(2001, 12, 14);
    const Date mar15 = Date::fromYmd(2001, 3, 15);
    auto row = [](const char* name, Date value, const char* pattern, const char* expected) {
        QTest::newRow(name) << value << QString::fromLatin1(pattern) << QString::fromLatin1(expected);
    };
    row("day headers", dec14, "dddd, mmmm d, yyyy", "Friday, December 14, 2001");
    // An a/p marker anywhere in the pattern switches h to the 12-hour clock and prints one letter;
    // without it the hour runs to 23. Minutes are written n, in either case.
    row("slot 0", mar15.addHours(6), "h:Nna/p", "6:00a");
    row("slot 12", mar15.addHours(12), "h:Nna/p", "12:00p");
    row("slot 28", mar15.addHours(20), "h:Nna/p", "8:00p");
    row("end time", mar15.addHours(12).addMinutes(29), "h:Nna/p", "12:29p");
    row("clock", Date::fromYmdHms(2026, 12, 14, 9, 46, 5), "dddd, mmmm d, yyyy  @  h:Nn:Ss am/pm",
        "Monday, December 14, 2026  @  9:46:05 am");
    row("editor date", mar15, "mm/dd/yy", "03/15/01");
    row("editor caption", Date::fromYmd(2001, 3, 5), "dddd, mmmm dd, yyyy", "Monday, March 05, 2001");
    row("copy strip", mar15, "MMM  Dd,  yyyy", "Mar  15,  2001");
    row("cell tag", mar15, "MM/dd/yyyy", "03/15/2001");
    row("copy limit", Date::fromYmd(2002, 3, 20), "Mm/Dd/yyyy", "03/20/2002");
    row("picker", Date::fromYmd(2001, 3, 16), "ddd,  MMM. dd, yyyy", "Fri,  Mar. 16, 2001");
    row("month name", mar15, "MMMM", "March");
    row("year", mar15, "yyyy", "2001");
    row("find by start", Date::fromYmdHms(2001, 12, 14, 18, 30, 0), "m/d/yy h:Nn:Ss AM/PM", "12/14/01 6:30:00 PM");
    row("week caption", Date::fromYmd(2001, 3, 5), "dddd mmmm d, yyyy", "Monday March 5, 2001");
    row("week day", Date::fromYmd(2001, 3, 5), "mmm d", "Mar 5");
    row("week start", mar15.addHours(9), "Hh:Nna/p-", "09:00a-");
    row("week end", mar15.addHours(9).addMinutes(59), "Hh:Nna/p  ", "09:59a  ");
    // The letter m has two meanings: at the start it is the month, 03, but directly after the hour
    // it is the minutes, 30. Only its position tells them apart.
    row("search hit", Date::fromYmdHms(2001, 3, 7, 14, 30, 0), "mm/dd/yy    Hh:Mm AM/PM", "03/07/01    02:30 PM");
    row("day print", mar15.addHours(8), "Hh:Nn am/pm", "08:00 am");
    row("range heading", Date::fromYmd(2026, 12, 14), "DDDD MMMM d, yyyy", "Monday December 14, 2026");
    row("range day", Date::fromYmd(2026, 12, 14), "ddd mm/dd.", "Mon 12/14.");
    row("range time", mar15.addHours(8), "Hh:Nna/p", "08:00a");
    // Nothing separates the weekday from the month here, so a run of letters must end where the
    // letter changes.
    row("range pickers", Date::fromYmd(2026, 12, 14), "ddddMMMM d, yyyy", "MondayDecember 14, 2026");
    row("archive question", Date::fromYmd(2026, 1, 1), "mmmm dd, yyyy ?", "January 01, 2026 ?");
    row("short date", dec14, "m/d/yyyy", "12/14/2001");
    // On the 12-hour clock hour 0 prints as 12, as noon does, and only the marker tells the two
    // apart.
    row("midnight 12-hour", mar15, "h:Nn AM/PM", "12:00 AM");
    row("24-hour without marker", mar15.addHours(18).addMinutes(5), "hh:nn", "18:05");
}

void DateTimeTest::formatPatterns()
{
    QFETCH(Date, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

void DateTimeTest::numberPatterns()
{
    QCOMPARE(Format(37239LL, u"0"), QStringLiteral("37239"));
    // Two zeros mean at least two digits, so 3 becomes 03; characters that are no digit places,
    // such as the slash, are copied through.
    QCOMPARE(Format(3LL, u"00/"), QStringLiteral("03/"));
    QCOMPARE(Format(7LL, u"00    "), QStringLiteral("07    "));
    QCOMPARE(Format(24LL, u"00"), QStringLiteral("24"));
    QCOMPARE(qd::ShortDate(Date::fromYmd(2001, 3, 15)), QStringLiteral("3/15/2001"));
    QCOMPARE(qd::LongTime(Date::fromYmdHms(2001, 3, 20, 6, 30, 0)), QStringLiteral("6:30:00 AM"));
}

// This variant starts a core application without a GUI, so the test also runs where there is no
// display.
QTEST_GUILESS_MAIN(DateTimeTest)
#include "tst_datetime.moc"
