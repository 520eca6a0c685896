// The reminder rule without any window: when a slot is lit and reminded,
// which slot the scan reminds next, and when the snooze reminder and the
// offer to return to today come.
#include "reminders/ReminderRule.h"
#include "store/DayRows.h"
#include "store/Entries.h"

#include <QTest>

using namespace qd;
using namespace qd::reminders;

Q_DECLARE_METATYPE(qd::Date)

namespace {

const Date Day = Date::fromYmd(2026, 12, 14);
constexpr int ThreePm = 18;  // 6:00a + 18 half-hours

Date at(int hour, int minute, int second)
{
    return Date::fromYmdHms(2026, 12, 14, hour, minute, second);
}

store::Appointment appointment(int slot, const QString& text, int extra = 0, bool struck = false)
{
    store::Appointment a;
    a.date = Day;
    a.time = store::slotStart(Day, slot);
    a.FormLocation = slot;
    a.Text = text;
    a.additionaltimeperiods = extra;
    a.Strikethru = struck;
    return a;
}

ReminderRule rule(int leadMinutes, bool on = true, int timeAdjustHours = 0)
{
    return ReminderRule({on, leadMinutes, timeAdjustHours});
}

}  // namespace

class ReminderRuleTest : public QObject {
    Q_OBJECT
private slots:
    void boundaries_data();
    void boundaries();
    void scanRemindsShownTitlesInSlotOrder();
    void scanStartsAfterTheLastReminded();
    void nothingIsDueWhileRemindersAreOff();
    void calendarClockCrossesMidnight();
    void settingsComeFromTheRow();
    void returnToTodayAndSnooze_data();
    void returnToTodayAndSnooze();
};

void ReminderRuleTest::boundaries_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("lead");
    QTest::addColumn<Date>("now");
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("lit");

    QTest::newRow("3:00p, 15 min lead, at 2:45:00") << ThreePm << 15 << at(14, 45, 0) << true << false;
    QTest::newRow("3:00p, 15 min lead, at 2:44:59") << ThreePm << 15 << at(14, 44, 59) << false << false;
    QTest::newRow("3:00p at 2:59:59") << ThreePm << 15 << at(14, 59, 59) << true << false;
    QTest::newRow("3:00p lit exactly at its start") << ThreePm << 15 << at(15, 0, 0) << true << true;
    QTest::newRow("no lead: due at the start") << ThreePm << 0 << at(15, 0, 0) << true << true;
    QTest::newRow("no lead: not a second before") << ThreePm << 0 << at(14, 59, 59) << false << false;
    QTest::newRow("longest lead, 60 min") << ThreePm << 60 << at(14, 0, 0) << true << false;
    QTest::newRow("long past is still due") << 0 << 15 << at(19, 0, 0) << true << true;
    QTest::newRow("6:00a at midnight") << 0 << 60 << at(0, 0, 0) << false << false;
    QTest::newRow("8:00p, 5:00p earlier") << 28 << 15 << at(17, 0, 0) << false << false;
}

void ReminderRuleTest::boundaries()
{
    QFETCH(int, slot);
    QFETCH(int, lead);
    QFETCH(Date, now);
    QFETCH(bool, due);
    QFETCH(bool, lit);
    QCOMPARE(rule(lead).isDue(Day, slot, now), due);
    QCOMPARE(ReminderRule::isLit(Day, slot, now), lit);
    // The scan reminds a shown title exactly when its reminder is due.
    const std::vector<store::Appointment> day{appointment(slot, QStringLiteral("Dentist"))};
    QCOMPARE(rule(lead).nextDue(Day, day, -1, now), due ? std::optional<int>(slot) : std::nullopt);
}

// Free slots, continuation marks and struck-out titles never remind.
void ReminderRuleTest::scanRemindsShownTitlesInSlotOrder()
{
    const std::vector<store::Appointment> day{appointment(2, QStringLiteral("Long"), 3),
                                              appointment(7, QStringLiteral("Done"), 0, true),
                                              appointment(9, QStringLiteral("Call")),
                                              appointment(20, QStringLiteral("Later"))};
    const Date noon = at(12, 0, 0);
    const ReminderRule r = rule(15);
    QCOMPARE(r.nextDue(Day, day, -1, noon), std::optional<int>(2));
    QCOMPARE(r.nextDue(Day, day, 2, noon), std::optional<int>(9));
    QCOMPARE(r.nextDue(Day, day, 9, noon), std::nullopt);

    // A title written over a mark of an earlier span is shown, so it reminds.
    const std::vector<store::Appointment> inside{appointment(2, QStringLiteral("Long"), 3),
                                                 appointment(4, QStringLiteral("Inside"))};
    QCOMPARE(r.nextDue(Day, inside, 2, noon), std::optional<int>(4));
    QCOMPARE(r.nextDue(Day, store::slotRows(inside), 2, noon), std::optional<int>(4));
}

// An appointment before the last slot reminded waits until the scan restarts.
void ReminderRuleTest::scanStartsAfterTheLastReminded()
{
    const std::vector<store::Appointment> day{appointment(3, QStringLiteral("Early")),
                                              appointment(10, QStringLiteral("Late"))};
    QCOMPARE(rule(0).nextDue(Day, day, 5, at(20, 0, 0)), std::optional<int>(10));
    QCOMPARE(rule(0).nextDue(Day, day, 10, at(20, 0, 0)), std::nullopt);
    QCOMPARE(rule(0).nextDue(Day, day, -1, at(20, 0, 0)), std::optional<int>(3));
}

void ReminderRuleTest::nothingIsDueWhileRemindersAreOff()
{
    const std::vector<store::Appointment> day{appointment(0, QStringLiteral("Early"))};
    QCOMPARE(rule(15, false).nextDue(Day, day, -1, at(20, 0, 0)), std::nullopt);
    QVERIFY(!rule(15, false).offersReturnToToday(at(20, 0, 0), at(8, 0, 0)));
}

// -3 hours at 01:30 on the 15th is 10:30 p.m. on the 14th: the 14th is today.
void ReminderRuleTest::calendarClockCrossesMidnight()
{
    const ReminderRule r = rule(15, true, -3);
    const Date system = Date::fromYmdHms(2026, 12, 15, 1, 30, 0);
    QCOMPARE(r.calendarNow(system), at(22, 30, 0));
    QVERIFY(r.isToday(Day, system));
    QVERIFY(!r.isToday(Day.addDays(1), system));
}

// A program without windows reads the settings row and asks the same rule.
void ReminderRuleTest::settingsComeFromTheRow()
{
    store::Settings row;
    row.Reminder = -1;
    row.ReminderAdjust = 15;
    row.TimeAdjust = 2;
    const ReminderRule fromRow(ReminderSettings::of(row));
    const std::vector<store::Appointment> day{appointment(ThreePm, QStringLiteral("Dentist"))};
    // 12:45 by the computer's clock is 2:45 p.m. by the calendar's.
    QCOMPARE(fromRow.nextDue(Day, day, -1, fromRow.calendarNow(at(12, 45, 0))), std::optional<int>(ThreePm));
    QCOMPARE(fromRow.nextDue(Day, day, -1, fromRow.calendarNow(at(12, 44, 59))), std::nullopt);
    row.Reminder = 0;
    QVERIFY(!ReminderSettings::of(row).on);
}

void ReminderRuleTest::returnToTodayAndSnooze_data()
{
    QTest::addColumn<Date>("now");
    QTest::addColumn<bool>("offered");

    QTest::newRow("a second before") << at(10, 9, 59) << false;
    QTest::newRow("exactly at the moment") << at(10, 10, 0) << true;
    QTest::newRow("later") << at(11, 0, 0) << true;
}

// Both deadlines are kept and tested in the computer's clock, unadjusted.
void ReminderRuleTest::returnToTodayAndSnooze()
{
    QFETCH(Date, now);
    QFETCH(bool, offered);
    const Date shownAt = at(10, 0, 0);
    const Date offerAt = ReminderRule::nextOfferAt(shownAt);
    QCOMPARE(offerAt, at(10, 10, 0));
    QCOMPARE(rule(15, true, 5).offersReturnToToday(now, offerAt), offered);
    QCOMPARE(ReminderRule::snoozeIsOver(now, offerAt), offered);
}

QTEST_GUILESS_MAIN(ReminderRuleTest)
#include "tst_reminderrule.moc"
