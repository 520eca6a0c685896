// The special days editor: its list and the special-day table loaded in one
// pass, the five checks of a new day in their order, deleting by the row
// itself, refused writes, and the title and the week view naming a change
// at once.
#include "calendar/HolidayName.h"
#include "calendar/frmSpecialDays.h"
#include "calendar/frmWeekAtaGlance.h"
#include "dayview/frmDisplayDay.h"
#include "shared/ProgramVariables.h"
#include "startup/mdiStart.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "support/DayFixture.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <QTimer>

using namespace qd;
using calendar::frmSpecialDays;
using platform::Answer;
using test::click;

namespace {

const Date Day = Date::fromYmd(2001, 3, 15);

// The database file and the fake dialogs come from the base class. As a member of the derived
// class, owner is destroyed before them, so a window that hangs on it goes while the file is still
// there.
struct Fixture : test::DayFixture {
    Fixture() : DayFixture(Day, Day.addHours(9)) {}

    frmSpecialDays* open()
    {
        return frmSpecialDays::open(&owner, [this] { return &file.db(); });
    }
    // Straight into the file, as another tool would, past the editor's limit.
    void insert(int month, int day, const QString& name, int copies = 1)
    {
        // No copies would leave VALUES with nothing after it, which SQL does not accept. The data
        // rows that start with an empty table come through here with 0.
        if (copies == 0)
            return;
        const QString row = QStringLiteral("(%1, %2, '%3')").arg(month).arg(day).arg(name);
        QStringList rows;
        for (int i = 0; i < copies; ++i)
            rows << row;
        file.execute(QStringLiteral("INSERT INTO SpecialDays (Month, Day, Text) VALUES ") + rows.join(u','));
    }
    // Each stored special day as "month/day name", in calendar order.
    QStringList stored()
    {
        // Reads the file again on each call and asks the editor nothing, so a test can hold the
        // two against each other. The numbers stay unpadded: 3/7 here is 03/07 in the editor's
        // list.
        const store::Recordset<store::SpecialDay> specialDays(file.db(),
                                                              store::queries::specialDaysInCalendarOrder());
        QStringList rows;
        for (const store::SpecialDay& row : specialDays.rows())
            rows << QStringLiteral("%1/%2 %3").arg(row.Month).arg(row.Day).arg(row.Text);
        return rows;
    }
    QStringList titles() const
    {
        // Nothing here empties the recorded messages, so the titles cover the whole test so far,
        // questions included. A count that stays the same means no dialog was shown in between.
        QStringList shown;
        for (const test::ShownMessage& message : services.dialogs.messages)
            shown << message.title;
        return shown;
    }

    QWidget owner;
};

// Picks month and day (1-based; 0 leaves the list without a highlighted line)
// and types the name.
void fillIn(frmSpecialDays& editor, int month, int day, const QString& name)
{
    // Clearing the selection takes the highlight away but leaves the current line where it was. A
    // month or day from an earlier call is thus no longer chosen when 0 is passed.
    editor.lstMonth->clearSelection();
    editor.lstDay->clearSelection();
    if (month > 0)
        editor.lstMonth->setCurrentRow(month - 1);
    if (day > 0)
        editor.lstDay->setCurrentRow(day - 1);
    editor.txtText->setText(name);
}

}  // namespace

class SpecialDaysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void listsAndLoadsInCalendarOrder();
    void addingChecksInOrder_data();
    void addingChecksInOrder();
    void enterInTheNameAdds();
    void fiftyFirstRefusedUntilOneIsDeleted();
    void deleteAsksWithTheLineAndRemovesThatRow();
    void deleteRemovesOneOfTwoAlike();
    void moreThanFiftyAreListedAndDeletable();
    void refusedWritesKeepWhatWasTyped_data();
    void refusedWritesKeepWhatWasTyped();
    void closeAndEscapeKeepTheTable();
    void focusAndTabOrder();
    void changeNamesTheDayAtOnce();
};

void SpecialDaysTest::init()
{
    // The special-day table and its last index live in program variables that outlast a fixture.
    // Without the reset, a test could find the days of the one before it.
    resetProgramVariables();
}

void SpecialDaysTest::listsAndLoadsInCalendarOrder()
{
    Fixture f;
    // December goes in before March, so the right order can't come from the order of insertion.
    // The two names of 7 March tie on the date and are expected as they were inserted.
    f.insert(12, 25, QStringLiteral("Family dinner"));
    f.insert(3, 7, QStringLiteral("Wedding day"));
    f.insert(3, 7, QStringLiteral("Second"));
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Special Days"));
    QCOMPARE(test::listLines(editor->List1),
             QStringList({"03/07    Wedding day", "03/07    Second", "12/25    Family dinner"}));
    // This is the last index, not a count: three days fill 0 to 2. HolidayName gets only a date,
    // so the two names it joins come from the table that opening the editor loaded.
    QCOMPARE(vars().SpecialDayLast, Integer(2));
    QCOMPARE(calendar::HolidayName(Date::fromYmd(2001, 3, 7)), QStringLiteral("Wedding day ** Second"));
    QCOMPARE(editor->lstMonth->count(), 12);
    QCOMPARE(editor->lstMonth->item(11)->text(), QStringLiteral("December"));
    QCOMPARE(editor->lstDay->count(), 31);
    QCOMPARE(editor->Frame1->title(), QStringLiteral("Add Special Day"));
}

void SpecialDaysTest::addingChecksInOrder_data()
{
    QTest::addColumn<int>("stored");  // special days already in the file
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // "" when the day is added
    QTest::addColumn<QString>("title");
    // With nothing picked or typed the later checks would fail too, so this message shows that the
    // full table is looked at first. The next rows each pass one check more.
    QTest::newRow("full table, before anything else") << 50 << 0 << 0 << "" << "Maximum of 50 special days"
                                                      << "No more room";
    QTest::newRow("no month") << 0 << 0 << 0 << "" << "Please click on a month" << "No month selected";
    QTest::newRow("no day") << 0 << 2 << 0 << "" << "Please click on a day" << "No day selected";
    // 30 February does not exist, yet the missing name is what gets reported, so the name is
    // checked before the date.
    QTest::newRow("no name") << 0 << 2 << 30 << "" << "Please type a name for the Special Day" << "No name entered";
    QTest::newRow("30 February") << 0 << 2 << 30 << "Leap" << "Select another day" << "No such day in this month";
    QTest::newRow("31 April") << 0 << 4 << 31 << "Spring" << "Select another day" << "No such day in this month";
    QTest::newRow("31 November") << 49 << 11 << 31 << "Late" << "Select another day" << "No such day in this month";
    // 2001 is no leap year, but a special day carries no year, so 29 February has to be accepted.
    QTest::newRow("29 February") << 0 << 2 << 29 << "Leap" << "" << "";
    QTest::newRow("30 April") << 0 << 4 << 30 << "Spring" << "" << "";
    QTest::newRow("31 January, the fiftieth") << 49 << 1 << 31 << "Winter" << "" << "";
}

void SpecialDaysTest::addingChecksInOrder()
{
    QFETCH(int, stored);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, title);
    Fixture f;
    f.insert(6, 1, QStringLiteral("Old"), stored);
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    QSignalSpy changed(editor, &frmSpecialDays::specialDaysChanged);
    fillIn(*editor, month, day, name);
    click(editor->cmdAdd);
    if (!message.isEmpty()) {
        // Exactly one message: the first check that fails ends the attempt. The file, the typed
        // name and the signal must show no trace of it.
        QCOMPARE(f.services.dialogs.messages.size(), size_t(1));
        QCOMPARE(f.services.dialogs.messages[0].text, message);
        QCOMPARE(f.services.dialogs.messages[0].title, title);
        QCOMPARE(f.services.dialogs.messages[0].buttons, platform::Buttons::OK);
        QCOMPARE(int(f.stored().size()), stored);
        QCOMPARE(editor->txtText->text(), name);
        QVERIFY(changed.isEmpty());
        return;
    }
    QVERIFY(f.services.dialogs.messages.empty());
    QVERIFY(f.stored().contains(QStringLiteral("%1/%2 %3").arg(month).arg(day).arg(name)));
    QCOMPARE(editor->List1->count(), stored + 1);
    // After the add there are stored + 1 days, and their last index is stored. With 49 before, the
    // fiftieth sits at 49.
    QCOMPARE(int(vars().SpecialDayLast), stored);
    QCOMPARE(changed.size(), 1);
    // Ready for the next one.
    QVERIFY(editor->txtText->text().isEmpty());
    QVERIFY(editor->lstMonth->selectedItems().isEmpty() && editor->lstDay->selectedItems().isEmpty());
}

void SpecialDaysTest::enterInTheNameAdds()
{
    Fixture f;
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    // No day is picked, so Return has to run the same checks as the Add button and stop at the
    // day. Qt::Key_Enter further down is the key on the number pad.
    fillIn(*editor, 7, 0, QStringLiteral("Picnic"));
    QTest::keyClick(editor->txtText, Qt::Key_Return);
    QCOMPARE(f.titles(), QStringList({"No day selected"}));
    fillIn(*editor, 7, 14, QStringLiteral("Picnic"));
    QTest::keyClick(editor->txtText, Qt::Key_Enter);
    QCOMPARE(f.stored(), QStringList({"7/14 Picnic"}));
    QCOMPARE(test::listLines(editor->List1), QStringList({"07/14    Picnic"}));
    QCOMPARE(int(f.titles().size()), 1);
}

void SpecialDaysTest::fiftyFirstRefusedUntilOneIsDeleted()
{
    Fixture f;
    f.insert(5, 5, QStringLiteral("Filler"), 50);
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    fillIn(*editor, 8, 8, QStringLiteral("Fifty-first"));
    click(editor->cmdAdd);
    QCOMPARE(f.titles(), QStringList({"No more room"}));
    editor->List1->setCurrentRow(0);
    f.services.dialogs.answers.push_back(Answer::Yes);
    click(editor->cmdDelete);
    QCOMPARE(int(f.stored().size()), 49);
    fillIn(*editor, 8, 8, QStringLiteral("Fifty-first"));
    click(editor->cmdAdd);
    QCOMPARE(int(f.stored().size()), 50);
    QCOMPARE(test::listLines(editor->List1).last(), QStringLiteral("08/08    Fifty-first"));
}

void SpecialDaysTest::deleteAsksWithTheLineAndRemovesThatRow()
{
    Fixture f;
    f.insert(12, 25, QStringLiteral("Family dinner"));
    f.insert(12, 25, QStringLiteral("Carols"));
    f.insert(1, 2, QStringLiteral("Back to work"));
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    click(editor->cmdDelete);
    QCOMPARE(f.services.dialogs.messages.back().text, QStringLiteral("Highlight an entry to delete"));
    QCOMPARE(f.services.dialogs.messages.back().title, QStringLiteral("Nothing to delete"));

    editor->List1->setCurrentRow(1);
    f.services.dialogs.answers.push_back(Answer::No);
    click(editor->cmdDelete);
    // The reference points into the list of messages. It is read out before the next click, since
    // a further message may move the stored ones.
    const test::ShownMessage& asked = f.services.dialogs.messages.back();
    QCOMPARE(asked.text, QStringLiteral("12/25    Family dinner"));
    QCOMPARE(asked.title, QStringLiteral("Are you sure you want to delete this?"));
    QCOMPARE(asked.buttons, platform::Buttons::YesNo);
    QCOMPARE(int(f.stored().size()), 3);

    f.services.dialogs.answers.push_back(Answer::Yes);
    click(editor->cmdDelete);
    QCOMPARE(f.stored(), QStringList({"1/2 Back to work", "12/25 Carols"}));
    QCOMPARE(test::listLines(editor->List1), QStringList({"01/02    Back to work", "12/25    Carols"}));
    // The table in memory has to follow the delete as well: the built-in holiday stays, and of the
    // stored names only Carols is left.
    QCOMPARE(calendar::HolidayName(Date::fromYmd(2001, 12, 25)), QStringLiteral("Christmas (legal holiday) ** Carols"));
}

void SpecialDaysTest::deleteRemovesOneOfTwoAlike()
{
    Fixture f;
    f.insert(3, 7, QStringLiteral("Twin"), 2);
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    // Another program removes the first row: the list still shows it.
    f.file.execute(QStringLiteral("DELETE FROM SpecialDays WHERE rowid = (SELECT min(rowid) FROM SpecialDays)"));
    editor->List1->setCurrentRow(1);
    click(editor->cmdDelete);  // the fake answers Yes
    QVERIFY(f.stored().isEmpty());
    f.insert(3, 7, QStringLiteral("Twin"), 2);
    // The rows went in while the editor was open. Opening again returns the same window and must
    // read the file anew. A delete by date and name would then take both twins, but one has to
    // stay.
    QVERIFY(f.open() == editor);
    editor->List1->setCurrentRow(0);
    click(editor->cmdDelete);
    QCOMPARE(f.stored(), QStringList({"3/7 Twin"}));
    QCOMPARE(editor->List1->count(), 1);
}

void SpecialDaysTest::moreThanFiftyAreListedAndDeletable()
{
    Fixture f;
    // Fifty days on 10 January take the indexes 0 to 49. The two of 31 December come after them in
    // the calendar, so they are listed but not in the table, and HolidayName finds nothing.
    f.insert(1, 10, QStringLiteral("Early"), 50);
    f.insert(12, 31, QStringLiteral("Beyond the table"), 2);
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    QCOMPARE(editor->List1->count(), 52);
    QCOMPARE(vars().SpecialDayLast, Integer(49));
    QCOMPARE(calendar::HolidayName(Date::fromYmd(2001, 12, 31)), QString());
    editor->List1->setCurrentRow(51);
    click(editor->cmdDelete);
    QCOMPARE(int(f.stored().size()), 51);
    QCOMPARE(test::listLines(editor->List1).last(), QStringLiteral("12/31    Beyond the table"));
    fillIn(*editor, 2, 2, QStringLiteral("No room yet"));
    click(editor->cmdAdd);
    QCOMPARE(f.titles().last(), QStringLiteral("No more room"));
}

void SpecialDaysTest::refusedWritesKeepWhatWasTyped_data()
{
    QTest::addColumn<QString>("sql");  // run behind the editor's back
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("storedAfter");
    const QStringList kept{"3/7 Wedding day"};
    // RAISE(ABORT) in a BEFORE trigger makes SQLite refuse the statement and undo it. The trigger
    // is created after the first day is in, so only the editor's own insert meets it.
    QTest::newRow("insert refused")
        << "CREATE TRIGGER refuse BEFORE INSERT ON SpecialDays BEGIN SELECT RAISE(ABORT, 'disk full'); END" << true
        << "Not saved" << kept;
    QTest::newRow("delete refused")
        << "CREATE TRIGGER refuse BEFORE DELETE ON SpecialDays BEGIN SELECT RAISE(ABORT, 'locked'); END" << false
        << "Not saved" << kept;
    // For SQLite a DELETE that finds no row is no error, so this case needs telling apart from a
    // refused write and has its own title.
    QTest::newRow("row removed by another program") << "DELETE FROM SpecialDays" << false << "Changed elsewhere"
                                                    << QStringList();
}

void SpecialDaysTest::refusedWritesKeepWhatWasTyped()
{
    QFETCH(QString, sql);
    QFETCH(bool, adding);
    QFETCH(QString, title);
    QFETCH(QStringList, storedAfter);
    Fixture f;
    f.insert(3, 7, QStringLiteral("Wedding day"));
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    f.file.execute(sql);
    fillIn(*editor, 9, 9, QStringLiteral("Typed name"));
    if (adding) {
        click(editor->cmdAdd);
    } else {
        editor->List1->setCurrentRow(0);
        click(editor->cmdDelete);
    }
    const test::ShownMessage& told = f.services.dialogs.messages.back();
    QCOMPARE(told.title, title);
    QCOMPARE(told.icon, platform::Icon::Exclamation);
    QCOMPARE(f.stored(), storedAfter);
    // The list shows what the file holds; what was typed stays.
    QCOMPARE(editor->List1->count(), storedAfter.size());
    QCOMPARE(editor->txtText->text(), QStringLiteral("Typed name"));
    QCOMPARE(editor->lstMonth->currentRow(), 8);
    QVERIFY(editor->isVisible());
}

void SpecialDaysTest::closeAndEscapeKeepTheTable()
{
    Fixture f;
    f.insert(3, 7, QStringLiteral("Wedding day"));
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    QTest::keyClick(editor->lstDay, Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    editor = f.open();
    QVERIFY(editor);
    QCOMPARE(editor->cmdClose->text(), QStringLiteral("&Close this window"));
    click(editor->cmdClose);
    QVERIFY(!editor->isVisible());
    QCOMPARE(vars().SpecialDayLast, Integer(0));
}

void SpecialDaysTest::focusAndTabOrder()
{
    Fixture f;
    frmSpecialDays* editor = f.open();
    QVERIFY(editor);
    // A widget has the keyboard focus only in an active window, so the focus can't be checked
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QCOMPARE(QApplication::focusWidget(), editor->lstMonth);
    QVERIFY(test::tabsThrough({editor->lstMonth, editor->lstDay, editor->txtText, editor->cmdAdd, editor->List1,
                               editor->cmdDelete, editor->cmdClose, editor->lstMonth}));
    // The keyboard alone: a month by its letter, a day by its number.
    QTest::keyClicks(editor->lstMonth, QStringLiteral("Ma"));
    QTest::keyClick(editor->lstMonth, Qt::Key_Tab);
    QTest::keyClicks(editor->lstDay, QStringLiteral("7"));
    QTest::keyClick(editor->lstDay, Qt::Key_Tab);
    QTest::keyClicks(editor->txtText, QStringLiteral("Wedding day"));
    QTest::keyClick(editor->txtText, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(f.stored(), QStringList({"3/7 Wedding day"}));
}

// Opened from the file window; a change reaches the main window's title and
// the open week view at once.
void SpecialDaysTest::changeNamesTheDayAtOnce()
{
    Fixture f;
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(main);
    QMetaObject::invokeMethod(main->dayView()->Timer2, "timeout");
    main->openWeekView(Day);
    auto* week = main->findChild<calendar::frmWeekAtaGlance*>();
    QVERIFY(week);
    // The fake for modal windows hands the file window to this handler, so it must be queued
    // before cmdFile is clicked.
    f.services.modal.handlers.push_back(
        [](QWidget& file) { click(file.findChild<QPushButton*>(QStringLiteral("cmdSpecialDays"))); });
    click(main->dayView()->cmdFile);
    QTRY_VERIFY(main->findChild<frmSpecialDays*>());
    auto* editor = main->findChild<frmSpecialDays*>();
    QVERIFY(editor);
    fillIn(*editor, 3, 15, QStringLiteral("Ides eve"));
    click(editor->cmdAdd);
    // Checked straight after the click, without waiting: title and week view must have followed
    // within it.
    QVERIFY2(main->windowTitle().endsWith(QStringLiteral("** Ides eve **")), qPrintable(main->windowTitle()));
    QCOMPARE(week->lblHoliday[3]->text(), QStringLiteral("Ides eve"));
    main->closeWithoutAsking();
}

QTEST_MAIN(SpecialDaysTest)
#include "tst_specialdays.moc"
