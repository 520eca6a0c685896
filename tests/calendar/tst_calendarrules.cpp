// The calendar's date rules: stepping between months, the names of a day,
// and loading the user's special days from the calendar file.

#include "calendar/HolidayName.h"
#include "calendar/MonthStepping.h"
#include "calendar/SpecialDayTable.h"
#include "shared/ProgramVariables.h"
#include "store/Connection.h"
#include "support/TestDatabase.h"

#include <QtTest>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <vector>

using namespace qd;
using namespace qd::calendar;

namespace {

// One special day as these tests hold it, whether to be stored, put into the global table or
// expected back. It has no year, so 2/29 can match a date only in leap years.
struct SpecialDayEntry {
    int month;
    int day;
    QString name;
};

// QDateTime in UTC, so that no local clock change can shift a time of day.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Hands the calendar fields over one by one instead of going through an epoch value, so a wrong
// result points at the month rules and not at a conversion. Anything finer than a second is
// dropped.
Date toDate(const QDateTime& t)
{
    return Date::fromYmdHms(t.date().year(), unsigned(t.date().month()), unsigned(t.date().day()),
                            t.time().hour(), t.time().minute(), t.time().second());
}

// The way back from toDate. It builds the result with at(), because QDateTime compares points in
// time: a value in local time would differ from the UTC value of a data row wherever the local
// zone is not UTC.
QDateTime toDateTime(Date d)
{
    return at(d.year(), int(d.month()), int(d.day()), d.hour(), d.minute(), d.second());
}

// Gives "7/4 Family picnic" for 7, 4 and the name, without padding. The name goes in last, so a
// percent marker inside it is not taken for a place still to be filled.
QString describe(int month, int day, const QString& name)
{
    return QStringLiteral("%1/%2 %3").arg(month).arg(day).arg(name);
}

// Keeps the order of the entries, so comparing two such lists checks the order as well as the
// contents, and a failure shows readable text.
QStringList describe(const std::vector<SpecialDayEntry>& entries)
{
    QStringList lines;
    for (const auto& entry : entries)
        lines << describe(entry.month, entry.day, entry.name);
    return lines;
}

// Reads the three parallel arrays of the global table by the same index. SpecialDayLast is the
// index of the last entry in use, not a count: -1 gives an empty list, and whatever lies past it
// is left out.
QStringList loadedSpecialDays()
{
    QStringList lines;
    for (int i = 0; i <= vars().SpecialDayLast; ++i) {
        const auto entry = std::size_t(i);
        lines << describe(vars().SpecialDayMonths[entry], vars().SpecialDayDays[entry],
                          vars().SpecialDayNames[entry]);
    }
    return lines;
}

// Straight into the table, as another tool would, bypassing the editor's limit.
void insertSpecialDays(store::Database& db, const std::vector<SpecialDayEntry>& entries)
{
    // One transaction for all the rows. If a statement throws, the destructor rolls back, so a
    // test never goes on with half its rows stored.
    SQLite::Transaction transaction(store::Connection::of(db));
    SQLite::Statement insert(store::Connection::of(db), "INSERT INTO SpecialDays (Month, Day, Text) VALUES (?, ?, ?)");
    for (const auto& entry : entries) {
        insert.bind(1, entry.month);
        insert.bind(2, entry.day);
        // bind copies the text, so the temporary UTF-8 string may end with this statement.
        // bindNoCopy would leave the statement pointing at freed memory.
        insert.bind(3, entry.name.toStdString());
        insert.exec();
        // SQLite refuses new values on a statement that has run and has not been reset, so the
        // second entry would fail without this.
        insert.reset();
    }
    transaction.commit();
}

}  // namespace

// The tests share the program's global variables, where the special day table lives, and so depend
// on init() to undo what the one before left there.
class tst_CalendarRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name before each test function and again before each data row.
    void init();

    void monthStepping_data();
    void monthStepping();

    void holidayName_data();
    void holidayName();

    void loadingAnEmptyTableLeavesNoSpecialDays();
    void loadingKeepsCalendarOrder();
    void loadingStopsAtTheTableCapacity();
};

void tst_CalendarRules::init()
{
    // Without this, SpecialDayLast and the entries of one row would still be there for the next,
    // and a result could depend on the order of the tests.
    resetProgramVariables();
}

// Each row holds a start and the three dates expected from it. The time of day has to survive the
// step: 15 March at 14:00 leads to 1 March, 1 April and 28 February, each at 14:00.
void tst_CalendarRules::monthStepping_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("firstDayOfMonth");
    QTest::addColumn<QDateTime>("firstDayOfNextMonth");
    QTest::addColumn<QDateTime>("lastDayOfPreviousMonth");

    QTest::newRow("mid-month afternoon")
        << at(2001, 3, 15, 14) << at(2001, 3, 1, 14) << at(2001, 4, 1, 14) << at(2001, 2, 28, 14);
    QTest::newRow("a first day stays put")
        << at(2001, 3, 1) << at(2001, 3, 1) << at(2001, 4, 1) << at(2001, 2, 28);
    // The next month lies in the next year here, so month 12 has to become month 1 of 2002, while
    // 23:59:59 must not push the date a day further.
    QTest::newRow("last second of the year")
        << at(2001, 12, 31, 23, 59, 59) << at(2001, 12, 1, 23, 59, 59) << at(2002, 1, 1, 23, 59, 59)
        << at(2001, 11, 30, 23, 59, 59);
    QTest::newRow("first day of the year")
        << at(2002, 1, 1, 6, 30) << at(2002, 1, 1, 6, 30) << at(2002, 2, 1, 6, 30) << at(2001, 12, 31, 6, 30);
    // February has no 31st, so a step that kept the day while changing the month would land in
    // March or fail. The first of February is expected.
    QTest::newRow("31 January into February")
        << at(2000, 1, 31) << at(2000, 1, 1) << at(2000, 2, 1) << at(1999, 12, 31);
    QTest::newRow("29 February of a leap year")
        << at(2000, 2, 29, 12) << at(2000, 2, 1, 12) << at(2000, 3, 1, 12) << at(2000, 1, 31, 12);
    QTest::newRow("March of a leap year")
        << at(2004, 3, 31, 8, 15) << at(2004, 3, 1, 8, 15) << at(2004, 4, 1, 8, 15) << at(2004, 2, 29, 8, 15);
    // 1900 can be divided by 100 but not by 400, so its February ends on the 28th. A rule that
    // looked at division by 4 alone would give the 29th.
    QTest::newRow("March of a century that is no leap year")
        << at(1900, 3, 10) << at(1900, 3, 1) << at(1900, 4, 1) << at(1900, 2, 28);
}

// The results are turned back into QDateTime before comparing, since Qt Test can print that type
// when a row fails.
void tst_CalendarRules::monthStepping()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, firstDayOfMonth);
    QFETCH(QDateTime, firstDayOfNextMonth);
    QFETCH(QDateTime, lastDayOfPreviousMonth);

    const Date d = toDate(from);
    QCOMPARE(toDateTime(FirstDayOfMonth(d)), firstDayOfMonth);
    QCOMPARE(toDateTime(FirstDayOfNextMonth(d)), firstDayOfNextMonth);
    QCOMPARE(toDateTime(LastDayOfPreviousMonth(d)), lastDayOfPreviousMonth);
}

// A holiday set by weekday can fall on seven dates. The rows take the first and the last of these
// and the same weekday a week to either side, so a window shifted by one day fails.
void tst_CalendarRules::holidayName_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("expected");

    // A null QString equals an empty one, so these rows accept either from HolidayName.
    const QString none;
    const QString kingDay = QStringLiteral("Martin Luther King, Jr Day (legal holiday)");
    const QString presidentsDay = QStringLiteral("President's Day (legal holiday)");
    const QString fathersDay = QStringLiteral("Father's Day");
    const QString thanksgiving = QStringLiteral("Thanksgiving Day (legal holiday)");
    const QString columbusDay = QStringLiteral("Columbus Day (legal holiday)");
    const QString mothersDay = QStringLiteral("Mother's Day");
    const QString assistantsDay = QStringLiteral("Administrative Assistants' Day");
    const QString laborDay = QStringLiteral("Labor Day (legal holiday)");
    const QString savingStarts = QStringLiteral("Daylight Savings Time Starts");
    const QString memorialDay = QStringLiteral("Memorial Day (legal holiday)");
    const QString savingEnds = QStringLiteral("Daylight Savings Time Ends");

    QTest::newRow("nothing on 2 Jan 2001") << QDate(2001, 1, 2) << none;

    QTest::newRow("New Year on a Monday") << QDate(2001, 1, 1) << QStringLiteral("New Year's Day (legal holiday)");
    QTest::newRow("Valentine's Day") << QDate(2001, 2, 14) << QStringLiteral("Valentine's Day");
    QTest::newRow("Saint Patrick's Day") << QDate(2001, 3, 17) << QStringLiteral("Saint Patrick's Day");
    QTest::newRow("Halloween on a weekday") << QDate(2001, 10, 31) << QStringLiteral("Halloween");
    QTest::newRow("Veteran's Day") << QDate(2001, 11, 11) << QStringLiteral("Veteran's Day (legal holiday)");
    // The test puts an entry for 12/25 just past the end of the table. A search that ran one entry
    // too far would add " ** Leftover" to this name.
    QTest::newRow("Christmas, not a leftover entry") << QDate(2001, 12, 25) << QStringLiteral("Christmas (legal holiday)");

    // The third Monday lies between the 15th and the 21st. In 2001 the Mondays are 8, 15 and 22,
    // in 2002 they include 14 and 21, which covers both ends and the dates just outside.
    QTest::newRow("second Monday of January") << QDate(2001, 1, 8) << none;
    QTest::newRow("King Day on the 15th") << QDate(2001, 1, 15) << kingDay;
    QTest::newRow("Sunday the 21st of January") << QDate(2001, 1, 21) << none;
    QTest::newRow("fourth Monday of January") << QDate(2001, 1, 22) << none;
    QTest::newRow("Monday the 14th of January") << QDate(2002, 1, 14) << none;
    QTest::newRow("King Day on the 21st") << QDate(2002, 1, 21) << kingDay;

    QTest::newRow("second Monday of February") << QDate(1999, 2, 8) << none;
    QTest::newRow("President's Day on the 15th") << QDate(1999, 2, 15) << presidentsDay;
    QTest::newRow("fourth Monday of February") << QDate(1999, 2, 22) << none;
    QTest::newRow("Valentine's Day on the second Monday") << QDate(2005, 2, 14) << QStringLiteral("Valentine's Day");
    QTest::newRow("President's Day on the 21st") << QDate(2005, 2, 21) << presidentsDay;
    QTest::newRow("last Monday of February") << QDate(2005, 2, 28) << none;

    QTest::newRow("second Sunday of June") << QDate(2003, 6, 8) << none;
    QTest::newRow("Father's Day on the 15th") << QDate(2003, 6, 15) << fathersDay;
    QTest::newRow("fourth Sunday of June") << QDate(2003, 6, 22) << none;
    QTest::newRow("Sunday the 14th of June") << QDate(2009, 6, 14) << none;
    QTest::newRow("Father's Day on the 21st") << QDate(2009, 6, 21) << fathersDay;

    // The fourth Thursday lies between the 22nd and the 28th. November 2001 has a fifth, the 29th,
    // so a rule that took the last Thursday would fail here.
    QTest::newRow("third Thursday of November") << QDate(2001, 11, 15) << none;
    QTest::newRow("Thanksgiving on the 22nd") << QDate(2001, 11, 22) << thanksgiving;
    QTest::newRow("fifth Thursday of November") << QDate(2001, 11, 29) << none;
    QTest::newRow("Thursday the 21st of November") << QDate(2002, 11, 21) << none;
    QTest::newRow("Thanksgiving on the 28th") << QDate(2002, 11, 28) << thanksgiving;

    QTest::newRow("first Monday of October") << QDate(2001, 10, 1) << none;
    QTest::newRow("Columbus Day on the 8th") << QDate(2001, 10, 8) << columbusDay;
    QTest::newRow("third Monday of October") << QDate(2001, 10, 15) << none;
    QTest::newRow("Monday the 7th of October") << QDate(2002, 10, 7) << none;
    QTest::newRow("Columbus Day on the 14th") << QDate(2002, 10, 14) << columbusDay;

    QTest::newRow("first Sunday of May") << QDate(2005, 5, 1) << none;
    QTest::newRow("Mother's Day on the 8th") << QDate(2005, 5, 8) << mothersDay;
    QTest::newRow("third Sunday of May") << QDate(2005, 5, 15) << none;
    QTest::newRow("Sunday the 7th of May") << QDate(2000, 5, 7) << none;
    QTest::newRow("Mother's Day on the 14th") << QDate(2000, 5, 14) << mothersDay;

    // This is the Wednesday of the last week that ends, on a Saturday, within April, so between
    // the 21st and the 27th. In 2004 the week of the 28th ends on 1 May, which leaves the 21st; in
    // 2005 the week of the 27th ends on 30 April and counts.
    QTest::newRow("Wednesday of an earlier April week") << QDate(2004, 4, 14) << none;
    QTest::newRow("assistants' day on the 21st") << QDate(2004, 4, 21) << assistantsDay;
    QTest::newRow("Wednesday of a week ending in May") << QDate(2004, 4, 28) << none;
    QTest::newRow("assistants' day on the 25th") << QDate(2001, 4, 25) << assistantsDay;
    QTest::newRow("Wednesday the 20th of April") << QDate(2005, 4, 20) << none;
    QTest::newRow("assistants' day on the 27th") << QDate(2005, 4, 27) << assistantsDay;

    QTest::newRow("Monday the 31st of August") << QDate(2009, 8, 31) << none;
    QTest::newRow("Labor Day on the 1st") << QDate(2003, 9, 1) << laborDay;
    QTest::newRow("second Monday of September") << QDate(2003, 9, 8) << none;
    QTest::newRow("Labor Day on the 7th") << QDate(2009, 9, 7) << laborDay;

    QTest::newRow("saving starts on the 1st") << QDate(2001, 4, 1) << savingStarts;
    QTest::newRow("second Sunday of April") << QDate(2001, 4, 8) << none;
    QTest::newRow("Sunday the 31st of March") << QDate(2002, 3, 31) << none;
    QTest::newRow("saving starts on the 7th") << QDate(2002, 4, 7) << savingStarts;

    // The last Monday of May lies between the 25th and the 31st. In 1999 the 24th is followed by
    // another Monday, so it must stay without a name.
    QTest::newRow("Monday the 18th of May") << QDate(2009, 5, 18) << none;
    QTest::newRow("Memorial Day on the 25th") << QDate(2009, 5, 25) << memorialDay;
    QTest::newRow("Memorial Day on the 28th") << QDate(2001, 5, 28) << memorialDay;
    QTest::newRow("Monday the 24th, not the last") << QDate(1999, 5, 24) << none;
    QTest::newRow("Memorial Day on the 31st") << QDate(1999, 5, 31) << memorialDay;

    QTest::newRow("Sunday the 18th of October") << QDate(2009, 10, 18) << none;
    QTest::newRow("saving ends on the 25th, with a special day")
        << QDate(2009, 10, 25) << savingEnds + QStringLiteral(" ** Harvest supper");
    QTest::newRow("saving ends on the 28th") << QDate(2001, 10, 28) << savingEnds;
    QTest::newRow("Sunday the 24th, not the last") << QDate(1999, 10, 24) << none;
    // Two names fall on one day: the holiday with a fixed date comes first, then the one found by
    // weekday, joined as special days are.
    QTest::newRow("Halloween as saving ends") << QDate(1999, 10, 31) << QStringLiteral("Halloween ** Daylight Savings Time Ends");
    QTest::newRow("first Sunday of November") << QDate(2009, 11, 1) << none;

    QTest::newRow("special day alone") << QDate(2001, 10, 25) << QStringLiteral("Harvest supper");
    QTest::newRow("special day after the holiday")
        << QDate(2001, 7, 4) << QStringLiteral("Independence Day (legal holiday) ** Family picnic");
    QTest::newRow("two special days in table order")
        << QDate(2001, 3, 9) << QStringLiteral("Wedding anniversary ** Book club");
    QTest::newRow("29 February in 2000") << QDate(2000, 2, 29) << QStringLiteral("Leap Day");
    QTest::newRow("29 February in 2004") << QDate(2004, 2, 29) << QStringLiteral("Leap Day");
    // The entry for 2/29 must not slide to a neighbouring day in a year that lacks that date.
    QTest::newRow("28 February in a common year") << QDate(2001, 2, 28) << none;
    QTest::newRow("1 March in a common year") << QDate(2001, 3, 1) << none;
}

void tst_CalendarRules::holidayName()
{
    QFETCH(QDate, day);
    QFETCH(QString, expected);

    auto& table = vars();
    const std::vector<SpecialDayEntry> specialDays{
        {2, 29, QStringLiteral("Leap Day")},
        {3, 9, QStringLiteral("Wedding anniversary")},
        {3, 9, QStringLiteral("Book club")},
        {7, 4, QStringLiteral("Family picnic")},
        {10, 25, QStringLiteral("Harvest supper")},
        // Past SpecialDayLast: what an earlier, longer load left behind.
        {12, 25, QStringLiteral("Leftover")},
    };
    for (std::size_t i = 0; i < specialDays.size(); ++i) {
        table.SpecialDayMonths[i] = Byte(specialDays[i].month);
        table.SpecialDayDays[i] = Byte(specialDays[i].day);
        table.SpecialDayNames[i] = specialDays[i].name;
    }
    // Six entries are written but the last index is set to 4, so entries 0 to 4 count and the
    // sixth, 12/25, lies outside.
    table.SpecialDayLast = Integer(specialDays.size() - 2);

    const Date midnight = Date::fromYmd(day.year(), unsigned(day.month()), unsigned(day.day()));
    QCOMPARE(HolidayName(midnight), expected);
    // The time of day never moves a date to the next day (nor its weekday).
    QCOMPARE(HolidayName(midnight.addSeconds(Date::SecondsPerDay - 1)), expected);
}

void tst_CalendarRules::loadingAnEmptyTableLeavesNoSpecialDays()
{
    test::TestDatabase calendar;
    vars().SpecialDayLast = 3;  // an earlier load from another calendar

    loadSpecialDays(calendar.db());

    // Zero would mean one entry, so an empty table has to give -1, even though there is no row to
    // overwrite the old 3.
    QCOMPARE(vars().SpecialDayLast, Integer(-1));
    QCOMPARE(HolidayName(Date::fromYmd(2001, 7, 4)), QStringLiteral("Independence Day (legal holiday)"));
}

// The rows go in out of order in both parts: 2/29 before 2/3 and 7/4 before 7/1, so sorting by
// month alone is not enough. Comparing as text would put 12/24 first.
void tst_CalendarRules::loadingKeepsCalendarOrder()
{
    test::TestDatabase calendar;
    insertSpecialDays(calendar.db(), {
                                         {12, 24, QStringLiteral("Carol singing")},
                                         {7, 4, QStringLiteral("Family picnic")},
                                         {2, 29, QStringLiteral("Leap Day")},
                                         {7, 1, QStringLiteral("Summer begins")},
                                         {2, 3, QStringLiteral("Lease renewal")},
                                     });

    loadSpecialDays(calendar.db());

    QCOMPARE(loadedSpecialDays(), describe({
                                      {2, 3, QStringLiteral("Lease renewal")},
                                      {2, 29, QStringLiteral("Leap Day")},
                                      {7, 1, QStringLiteral("Summer begins")},
                                      {7, 4, QStringLiteral("Family picnic")},
                                      {12, 24, QStringLiteral("Carol singing")},
                                  }));
    QCOMPARE(HolidayName(Date::fromYmd(2001, 7, 4)),
             QStringLiteral("Independence Day (legal holiday) ** Family picnic"));
}

void tst_CalendarRules::loadingStopsAtTheTableCapacity()
{
    // Sixty days, five in every month, stored in reverse calendar order.
    std::vector<SpecialDayEntry> stored;
    for (int month = 12; month >= 1; --month) {
        // Counting down stores 12/5 first and 1/1 last, so a load that took the rows as they were
        // stored would fill the table with December instead of January.
        for (int day = 5; day >= 1; --day)
            stored.push_back({month, day, QStringLiteral("Day %1/%2").arg(month).arg(day)});
    }
    test::TestDatabase calendar;
    insertSpecialDays(calendar.db(), stored);

    loadSpecialDays(calendar.db());

    // The first fifty in calendar order are January to October; the arrays
    // sit side by side, so a write past the end would show in these entries.
    std::vector<SpecialDayEntry> firstFifty(stored.rbegin(), stored.rbegin() + ProgramVariables::SpecialDayCapacity);
    // Fifty entries fit, so the last index is 49 although sixty rows were offered.
    QCOMPARE(vars().SpecialDayLast, Integer(ProgramVariables::SpecialDayCapacity - 1));
    QCOMPARE(loadedSpecialDays(), describe(firstFifty));
    // 3 November is stored, but it is the 53rd day in calendar order, after fifty up to October,
    // so it was not loaded. It is no holiday either, which leaves an empty name.
    QCOMPARE(HolidayName(Date::fromYmd(2001, 11, 3)), QString());
}

// Runs on a QCoreApplication, since nothing here needs a window or a display.
QTEST_GUILESS_MAIN(tst_CalendarRules)
#include "tst_calendarrules.moc"
