// The range print window: its look when opened, the two refusals, the
// heading's lines, the entry lines across several days, the filter, details
// or main lines only, and a long listing cancelled part way.
#include "printing/frmPrintRange.h"
#include "shared/ProgramVariables.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "support/TestDatabase.h"
#include "support/TestServices.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace qd;
using printing::frmPrintRange;
using printing::RangeKinds;
using test::atZone;

Q_DECLARE_METATYPE(qd::printing::RangeKinds)

namespace {

const Date Monday = Date::fromYmd(2026, 12, 14);

// One entry line as the recording printer shows it: the day, then the time
// or state from column 14 (zone 2), then the title from `titleColumn`.
QString entryLine(const QString& day, const QString& middle, const QString& title, int titleColumn = 42)
{
    return day.leftJustified(14) + middle.leftJustified(titleColumn - 14) + title;
}

struct Fixture {
    test::TestServices services;
    test::TestDatabase file;
    QPointer<frmPrintRange> window;

    Fixture()
    {
        store::Settings settings = store::readSettings(file.db());
        settings.UserName = QStringLiteral("Pat Smith");
        store::writeSettings(file.db(), settings);
    }
    ~Fixture() { delete window; }

    frmPrintRange& open(Date first, Date last, RangeKinds kinds = RangeKinds::Both)
    {
        window = frmPrintRange::open(nullptr, {[this]() -> store::Database& { return file.db(); },
                                               [] { return QStringLiteral("Pat Smith"); }},
                                     first, last, kinds);
        return *window;
    }
    void appointment(Date day, int slot, const QString& text, int extra = 0, bool struck = false,
                     const QString& details = {})
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(day));
        store::addAppointment(rs, day, slot, {text, extra, struck, details});
    }
    void toDo(Date day, int row, const QString& text, bool completed = false, const QString& details = {})
    {
        store::Recordset<store::ToDoItem> rs(file.db(), store::queries::toDosOnDay(day));
        store::addToDo(rs, day, row, {text, completed, details});
    }
    QStringList printed() { return services.printer.lines(); }
};

}  // namespace

class tst_PrintRange : public QObject {
    Q_OBJECT

private slots:
    void opensPresetWithItsChoices_data();
    void opensPresetWithItsChoices();
    void refusals_data();
    void refusals();
    void headingNamesTheSelection_data();
    void headingNamesTheSelection();
    void listsDayAfterDayAcrossNewYear();
    void notCompletedFilterLeavesOutDoneEntries();
    void detailsOnlyWhenAskedFor();
    void emptiedDetailsAreNotPrinted();
    void struckTitleOnly();
    void failedPrintSaysSoAndStaysOpen();
    void cancelledLongListingLeavesNoDocument();
};

void tst_PrintRange::opensPresetWithItsChoices_data()
{
    QTest::addColumn<RangeKinds>("kinds");
    QTest::addColumn<bool>("appointments");
    QTest::addColumn<bool>("toDos");
    QTest::newRow("both") << RangeKinds::Both << true << true;
    QTest::newRow("appointments only") << RangeKinds::AppointmentsOnly << true << false;
    QTest::newRow("to-do items only") << RangeKinds::ToDosOnly << false << true;
}

void tst_PrintRange::opensPresetWithItsChoices()
{
    QFETCH(RangeKinds, kinds);
    QFETCH(bool, appointments);
    QFETCH(bool, toDos);
    Fixture f;
    // A preset at noon or later is still its own day.
    frmPrintRange& w = f.open(Monday.addHours(13), Monday.addDays(6).addHours(23), kinds);

    QCOMPARE(w.windowTitle(), QStringLiteral("Print Range"));
    QCOMPARE(w.dtpStartDate->date(), QDate(2026, 12, 14));
    QCOMPARE(w.dtpEndDate->date(), QDate(2026, 12, 20));
    QCOMPARE(w.dtpStartDate->text(), QStringLiteral("Monday, December 14, 2026"));
    QCOMPARE(w.dtpEndDate->text(), QStringLiteral("Sunday, December 20, 2026"));
    QCOMPARE(w.chkAppointments->isChecked(), appointments);
    QCOMPARE(w.chkToDo->isChecked(), toDos);
    QVERIFY(w.optMainLine->isChecked());
    QVERIFY(!w.chkNotCompleted->isChecked());
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.dtpStartDate);

    // A second opening presets the window already open.
    frmPrintRange& again = f.open(Monday, Monday);
    QCOMPARE(&again, &w);
    QCOMPARE(w.dtpEndDate->date(), QDate(2026, 12, 14));

    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!f.window);
    QCOMPARE(f.services.printer.documentsEnded, 0);
}

void tst_PrintRange::refusals_data()
{
    QTest::addColumn<bool>("appointments");
    QTest::addColumn<bool>("toDos");
    QTest::addColumn<int>("lastDay");  // after the first
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("nothing ticked") << false << false << 3 << "Must select Appointments, To Do List, or both"
                                    << "Nothing to Print";
    QTest::newRow("end before start") << true << false << -1 << "End date cannot be earlier than start date"
                                      << "Unable";
}

void tst_PrintRange::refusals()
{
    QFETCH(bool, appointments);
    QFETCH(bool, toDos);
    QFETCH(int, lastDay);
    QFETCH(QString, text);
    QFETCH(QString, title);
    Fixture f;
    frmPrintRange& w = f.open(Monday, Monday.addDays(lastDay));
    w.chkAppointments->setChecked(appointments);
    w.chkToDo->setChecked(toDos);
    w.optDetail->setChecked(true);

    w.cmdPrint->click();

    QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f.services.dialogs.messages.front().text, text);
    QCOMPARE(f.services.dialogs.messages.front().title, title);
    QCOMPARE(f.services.printer.documentsEnded, 0);
    QVERIFY(f.services.printer.texts.empty());
    // The window stays, its choices as they were.
    QVERIFY(w.isVisible());
    QCOMPARE(w.chkAppointments->isChecked(), appointments);
    QVERIFY(w.optDetail->isChecked());
}

void tst_PrintRange::headingNamesTheSelection_data()
{
    QTest::addColumn<RangeKinds>("kinds");
    QTest::addColumn<bool>("notCompleted");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("sections");

    const QStringList both{"Appointments", "To Do List"};
    QTest::newRow("both, all") << RangeKinds::Both << false << false << "   All Appointments and To Do List items"
                               << both;
    QTest::newRow("both, open, details")
        << RangeKinds::Both << true << true
        << "   Appointments which are not struck-out and To Do List items which are not completed" << both;
    QTest::newRow("appointments, all") << RangeKinds::AppointmentsOnly << false << true << "   All Appointments"
                                       << QStringList{"Appointments"};
    QTest::newRow("appointments, open") << RangeKinds::AppointmentsOnly << true << false
                                        << "   Appointments which are not struck-out" << QStringList{"Appointments"};
    QTest::newRow("to-do, all") << RangeKinds::ToDosOnly << false << false << "   All To Do List items"
                                << QStringList{"To Do List"};
    QTest::newRow("to-do, open") << RangeKinds::ToDosOnly << true << true
                                 << "   To Do List items which are not completed" << QStringList{"To Do List"};
}

void tst_PrintRange::headingNamesTheSelection()
{
    QFETCH(RangeKinds, kinds);
    QFETCH(bool, notCompleted);
    QFETCH(bool, details);
    QFETCH(QString, selection);
    QFETCH(QStringList, sections);
    Fixture f;
    frmPrintRange& w = f.open(Monday, Monday.addDays(6), kinds);
    w.chkNotCompleted->setChecked(notCompleted);
    (details ? w.optDetail : w.optMainLine)->setChecked(true);

    w.cmdPrint->click();

    // An empty range still prints its heading and section titles.
    QStringList expected{"", "", "", atZone(2, "Quillday for Pat Smith"), "",
                         "   Monday December 14, 2026 through Sunday December 20, 2026", selection};
    if (details)
        expected << "   (with details)";
    for (int i = 0; i < sections.size(); ++i)
        expected << "" << atZone(2, sections[i]) << "";
    QCOMPARE(f.printed(), expected);
    QCOMPARE(f.services.printer.documentsEnded, 1);
    QTRY_VERIFY(!f.window);
}

void tst_PrintRange::listsDayAfterDayAcrossNewYear()
{
    Fixture f;
    const Date dec31 = Date::fromYmd(2026, 12, 31);
    const Date jan1 = Date::fromYmd(2027, 1, 1);
    f.appointment(jan1, 4, QStringLiteral("Brunch"), 2);
    f.appointment(dec31, 28, QStringLiteral("Party"));
    f.appointment(dec31, 4, QStringLiteral("Dentist"), 2);
    f.appointment(dec31.addDays(-1), 4, QStringLiteral("Before the range"));
    f.appointment(jan1.addDays(1), 4, QStringLiteral("After the range"));
    f.toDo(jan1, 0, QStringLiteral("Call plumber"));
    f.toDo(dec31, 2, QStringLiteral("Buy fireworks"), true);
    frmPrintRange& w = f.open(dec31, jan1);

    w.cmdPrint->click();

    const QStringList lines = f.printed();
    const QStringList expected{
        "", "", "", atZone(2, "Quillday for Pat Smith"), "",
        "   Thursday December 31, 2026 through Friday January 1, 2027", "   All Appointments and To Do List items",
        "", atZone(2, "Appointments"), "",
        entryLine("  Thu 12/31.", "08:00a - 09:29a", "Dentist"), "",
        entryLine("  Thu 12/31.", "08:00p - 08:29p", "Party"), "",
        entryLine("  Fri 01/01.", "08:00a - 09:29a", "Brunch"), "",
        "", atZone(2, "To Do List"), "",
        // The state fills zone 2 to the character, so the title moves on to zone 4 here.
        entryLine("  Thu 12/31.", "Completed    >", "Buy fireworks"), "",
        entryLine("  Fri 01/01.", "Not completed>", "Call plumber"), ""};
    QCOMPARE(lines, expected);
}

void tst_PrintRange::notCompletedFilterLeavesOutDoneEntries()
{
    Fixture f;
    f.appointment(Monday, 4, QStringLiteral("Open appointment"));
    f.appointment(Monday, 6, QStringLiteral("Struck appointment"), 0, true);
    f.toDo(Monday, 0, QStringLiteral("Open item"));
    f.toDo(Monday, 1, QStringLiteral("Done item"), true);
    frmPrintRange& w = f.open(Monday, Monday);
    w.chkNotCompleted->setChecked(true);

    w.cmdPrint->click();

    const QString all = f.printed().join(u'\n');
    QVERIFY(all.contains(QStringLiteral("Open appointment")));
    QVERIFY(all.contains(QStringLiteral("Open item")));
    QVERIFY(!all.contains(QStringLiteral("Struck appointment")));
    QVERIFY(!all.contains(QStringLiteral("Done item")));
}

void tst_PrintRange::detailsOnlyWhenAskedFor()
{
    for (bool details : {false, true}) {
        Fixture f;
        f.appointment(Monday, 4, QStringLiteral("Dentist"), 0, false, QStringLiteral("Bring the card\r\nBe early"));
        f.toDo(Monday, 0, QStringLiteral("Call plumber"), false, QStringLiteral("Leak under the sink"));
        frmPrintRange& w = f.open(Monday, Monday);
        (details ? w.optDetail : w.optMainLine)->setChecked(true);

        w.cmdPrint->click();

        const QStringList lines = f.printed();
        QCOMPARE(lines.contains(atZone(4, "Bring the card")), details);
        QCOMPARE(lines.contains(atZone(4, "Be early")), details);
        QCOMPARE(lines.contains(atZone(4, "Leak under the sink")), details);
    }
}

// Emptied details keep their old text in the file (Details false); it is
// never printed, with details or without.
void tst_PrintRange::emptiedDetailsAreNotPrinted()
{
    Fixture f;
    f.appointment(Monday, 4, QStringLiteral("Dentist"), 0, false, QStringLiteral("Bring the card"));
    f.toDo(Monday, 0, QStringLiteral("Call plumber"), false, QStringLiteral("Leak under the sink"));
    {
        store::Recordset<store::Appointment> appointments(f.file.db(), store::queries::appointmentsOnDay(Monday));
        store::changeAppointment(appointments, {QStringLiteral("Dentist"), 0, false, {}});
        store::Recordset<store::ToDoItem> items(f.file.db(), store::queries::toDosOnDay(Monday));
        store::changeToDo(items, {QStringLiteral("Call plumber"), false, {}});
    }
    const store::Recordset<store::Appointment> stored(f.file.db(), store::queries::appointmentsOnDay(Monday));
    QCOMPARE(stored.rows()[0].Memo, QStringLiteral("Bring the card"));
    frmPrintRange& w = f.open(Monday, Monday);
    w.optDetail->setChecked(true);

    w.cmdPrint->click();

    const QString all = f.printed().join(u'\n');
    QVERIFY(all.contains(QStringLiteral("Dentist")));
    QVERIFY(all.contains(QStringLiteral("Call plumber")));
    QVERIFY(!all.contains(QStringLiteral("Bring the card")));
    QVERIFY(!all.contains(QStringLiteral("Leak under the sink")));
}

void tst_PrintRange::struckTitleOnly()
{
    Fixture f;
    f.appointment(Monday, 4, QStringLiteral("Cancelled lunch"), 0, true);
    f.appointment(Monday, 8, QStringLiteral("Kept meeting"));
    f.open(Monday, Monday).cmdPrint->click();

    QStringList struck;
    for (const test::PrintedText& text : f.services.printer.texts)
        if (text.strikethru)
            struck << text.text;
    QCOMPARE(struck, QStringList{"Cancelled lunch"});
    QVERIFY(!f.services.printer.fontStrikethru());
}

void tst_PrintRange::failedPrintSaysSoAndStaysOpen()
{
    Fixture f;
    frmPrintRange& w = f.open(Monday, Monday);
    f.services.printer.failNextDocument = true;

    w.cmdPrint->click();

    QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f.services.dialogs.messages.front().title, QStringLiteral("Not printed"));
    QVERIFY(f.services.dialogs.messages.front().text.contains(QStringLiteral("could not be printed")));
    QVERIFY(w.isVisible());
}

void tst_PrintRange::cancelledLongListingLeavesNoDocument()
{
    Fixture f;
    const Date first = Date::fromYmd(2027, 2, 1);
    for (int day = 0; day < 60; ++day)
        for (int slot = 0; slot < 4; ++slot)
            f.appointment(first.addDays(day), slot * 2, QStringLiteral("Entry %1").arg(slot));
    frmPrintRange& w = f.open(first, first.addDays(59));
    bool cancelled = false;
    QTimer::singleShot(0, &w, [&] {
        auto* progress = w.findChild<QProgressDialog*>(QStringLiteral("PrintProgress"));
        QVERIFY(progress);
        progress->cancel();
        cancelled = true;
    });

    w.cmdPrint->click();

    QVERIFY(cancelled);
    QCOMPARE(f.services.printer.documentsEnded, 0);
    QCOMPARE(f.services.printer.documentsAborted, 1);
    QVERIFY(f.services.printer.texts.empty());
    QVERIFY(f.services.dialogs.messages.empty());
    QVERIFY(w.isVisible());
}

QTEST_MAIN(tst_PrintRange)
#include "tst_printrange.moc"
