// Export then import into a blank calendar gives back the same entries:
// every field, spans, ticks, strike-out, to-do rows and special days.
#include "ics/CalendarExport.h"
#include "ics/CalendarReading.h"
#include "shared/Characters.h"
#include "store/Queries.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QTest>

#include <ctime>

using namespace qd;
using namespace qd::store;

namespace {

const Date Monday = Date::fromYmd(2027, 3, 29);   // the day after the change to summer time
// Later than every other date in fill(), so Monday through Leap spans all its appointments and
// to-do rows. Being 29 February, it also puts a date in the files that just leap years have.
const Date Leap = Date::fromYmd(2028, 2, 29);

// Every field that the calendar shows; the details only where they count.
template <class Row>
QString describe(const Row& row)
{
    // The title goes in last, so a "%1" typed in it is not taken for a place still to be filled.
    QString text = QStringLiteral("%1 %2 %3 \"%4\"").arg(row.date.wholeDay()).arg(row.time.secondsSinceEpoch())
                       .arg(row.FormLocation).arg(row.Text);
    // Memo counts only when Details is set, so the stale text that addUnshownMemo() writes makes
    // no difference to the comparison.
    if (row.Details)
        text += QStringLiteral(" details \"%1\"").arg(row.Memo);
    // The branch not taken is not compiled for that row type, so each type needs only the fields
    // of its own branch.
    if constexpr (std::is_same_v<Row, Appointment>)
        text += QStringLiteral(" +%1%2").arg(row.additionaltimeperiods).arg(row.Strikethru ? " struck" : "");
    else
        text += row.Completed ? QStringLiteral(" done") : QString();
    return text;
}

// Rows stay in the query's order and QStringList compares in order, so a changed order fails as
// well as a changed field.
template <class Row>
QStringList contents(Database& db, Query<Row> query)
{
    QStringList rows;
    const Recordset<Row> all(db, std::move(query));
    for (const Row& row : all.rows())
        rows << describe(row);
    return rows;
}

QStringList specialDays(Database& db)
{
    QStringList days;
    const Recordset<SpecialDay> all(db, queries::specialDaysInCalendarOrder());
    for (const SpecialDay& day : all.rows())
        days << QStringLiteral("%1/%2 %3").arg(day.Month).arg(day.Day).arg(day.Text);
    return days;
}

void fill(Database& db)
{
    Recordset<Appointment> monday(db, queries::appointmentsOnDay(Monday));
    // The number after the title counts the half hours beyond the first. Slot 0 is 6:00, so slot 1
    // with 3 more runs from 6:30 to 8:30.
    addAppointment(monday, Monday, 0, {QStringLiteral("First slot, one half hour"), 0, false, {}});
    addAppointment(monday, Monday, 1, {QStringLiteral("Starts inside the span above"), 3, true,
                                       QStringLiteral("Line one\r\nLine two, with; punctuation \\ and \"quotes\"")});
    // 20 plus LastSlot - 20 is LastSlot, so the span just reaches the day's last slot without
    // passing it.
    addAppointment(monday, Monday, 20, {QStringLiteral("To the end of the day"), LastSlot - 20, false, {}});
    addAppointment(monday, Monday, LastSlot, {QStringLiteral("Last slot"), 0, true, {}});
    // 50 characters, two of them outside the BMP.
    const QString fullTitle = QStringLiteral("Déjà vu 🎉 café ") + QString(34, u'x') + QStringLiteral("😀");
    // QString's own size would be 52 here, as each emoji takes two UTF-16 units. A failed check
    // leaves fill() at once, so the entries below would be missing too.
    QCOMPARE(characterCount(fullTitle), TitleLimit);
    Recordset<Appointment> leap(db, queries::appointmentsOnDay(Leap));
    addAppointment(leap, Leap, 12, {fullTitle, 1, false, QStringLiteral("Ünïcødé details 会議")});

    Recordset<ToDoItem> toDos(db, queries::toDosOnDay(Monday));
    addToDo(toDos, Monday, 0, {QStringLiteral("Row one"), true, {}});
    // Rows 1 and 2 stay empty: the import has to keep each row's number, not close the gap.
    addToDo(toDos, Monday, 3, {QStringLiteral("Row four, after a gap"), false, QStringLiteral("why: a gap")});
    addToDo(toDos, Monday, ToDoRows - 1, {QStringLiteral("Last row"), true, QStringLiteral("done at last")});

    Recordset<SpecialDay> days(db, queries::specialDaysInCalendarOrder());
    // The first element fixes the list's type as a tuple of int, int and const char*; the other
    // braces convert to it.
    for (const auto& [month, day, text] : {std::tuple{1, 1, "New Year"}, {2, 29, "Leap day"}, {12, 31, "Year's end"}}) {
        SpecialDay& row = days.addNew();
        row.Month = month;
        row.Day = day;
        row.Text = QString::fromUtf8(text);
        days.update();
    }
}

// An entry saved without details keeps its older Memo, which the calendar
// never shows; it has no place in the file.
void addUnshownMemo(test::TestDatabase& calendar)
{
    // Of the entries from fill() this meets one, the first slot on Monday, which was added with
    // empty details. It must run after fill().
    calendar.execute(QStringLiteral("UPDATE Appointments SET Memo = 'stale, not shown' WHERE FormLocation = 0"));
}

// With the default range nothing from fill() is left out; the round trip relies on that.
QByteArray exported(Database& db, const ics::DateRange& range = {})
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ics::exportCalendar(db, range, out);
    return out.data();
}

}  // namespace

class IcsRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A fixed zone makes the result independent of the computer's own: one hour ahead of UTC,
        // with summer time from the last Sunday in March to the last in October. tzset() makes the
        // C library take up the new value.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
    }

    void exportThenImportGivesTheSameEntries()
    {
        test::TestDatabase original;
        fill(original.db());
        addUnshownMemo(original);
        test::TestDatabase copy;

        const ics::ReadCalendar read = ics::readCalendar(exported(original.db()), {Monday, Leap}, Monday);
        const BatchOutcome outcome = addEntries(copy.db(), read.batch, BatchMode::Write);
        QVERIFY(read.unreadable.isEmpty());
        // Four appointments on Monday and one on Leap, each placed anew because the copy starts
        // blank.
        QCOMPARE(outcome.appointments, std::vector<Placement>(5, Placement::Added));

        const auto everyAppointment = queries::appointmentsFromThrough(Monday, Leap);
        const auto everyToDo = queries::toDosFromThrough(Monday, Leap);
        QCOMPARE(contents(copy.db(), everyAppointment), contents(original.db(), everyAppointment));
        QCOMPARE(contents(copy.db(), everyToDo), contents(original.db(), everyToDo));
        QCOMPARE(specialDays(copy.db()), specialDays(original.db()));
    }

    void theRangeLimitsEntriesNotSpecialDays()
    {
        test::TestDatabase original;
        fill(original.db());
        const QByteArray text = exported(original.db(), {Leap, Leap});
        // One appointment falls on Leap; the three special days are events too and come whatever
        // the range. The to-do rows are all on Monday, hence none below.
        QCOMPARE(text.count("BEGIN:VEVENT"), 1 + 3);
        QCOMPARE(text.count("BEGIN:VTODO"), 0);
        // Slot 12 is six hours after 6:00, so 12:00, and one extra half hour makes it end at
        // 13:00. The times carry no zone.
        QVERIFY(text.contains("DTSTART:20280229T120000\r\nDTEND:20280229T130000\r\n"));
        // A special day has no year of its own. 2000 is a leap year, so 29 February is a valid
        // first date for the yearly rule.
        QVERIFY(text.contains("DTSTART;VALUE=DATE:20000229\r\n"));
        QVERIFY(text.contains("RRULE:FREQ=YEARLY\r\n"));
    }
};

QTEST_GUILESS_MAIN(IcsRoundTripTest)
#include "tst_icsroundtrip.moc"
