// The to-do editor over a loaded day view: opening, saving, completing,
// deleting, moving to the next day and to other days, printing, the
// clipboard text, and writes that the calendar file refuses.
#include "dayview/frmDisplayDay.h"
#include "editing/frmEditToDo.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "support/DayFixture.h"
#include "support/TestDatabase.h"
#include "support/TestServices.h"
#include "support/TitleLimitCases.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace qd;
using dayview::frmDisplayDay;
using editing::frmEditToDo;
using platform::Answer;
using platform::Buttons;
using store::ToDoItem;
using test::atZone;
using test::ticked;

namespace {

// The weekday and the long and short date texts expected below are spelled out as literals for
// this day and for Friday, March 16, so another date here means changing those strings too.
const Date Day = Date::fromYmd(2001, 3, 15);  // a Thursday
const Date NextDay = Day.addDays(1);
// Line ends are put together from these two because the texts mix them: a stored memo has CR LF
// between lines, while the clipboard text also has single LFs after a CR LF.
const QString CR = QStringLiteral("\r");
const QString LF = QStringLiteral("\n");

// Searches all descendants for a child that has both the object name and the type. A miss ends the
// whole test run through qFatal instead of returning null, so callers use the result without a
// check.
template <class Widget = QWidget>
Widget* control(const QWidget& window, const char* name)
{
    auto* found = window.findChild<Widget*>(QLatin1String(name));
    if (!found)
        qFatal("%s has no control %s", qPrintable(window.objectName()), name);
    return found;
}

QLineEdit* title(const QWidget& editor) { return control<QLineEdit>(editor, "txtToDoText"); }
QPlainTextEdit* memo(const QWidget& editor) { return control<QPlainTextEdit>(editor, "txtMemo"); }
QLabel* completedBox(const QWidget& editor) { return control<QLabel>(editor, "imgCompleted"); }
void click(const QWidget& editor, const char* button)
{
    test::click(control<QPushButton>(editor, button));
}

// One test's world, worked in a fixed order: fill the file with addItem(), show the day with
// load(), open the editor with edit() or editRow(), then compare the file, the view and the
// recorded services. What a test checks about the open editor sits in the function it hands to
// edit(), since that runs while the editor is up.
struct Fixture : test::DayFixture {
    // Empty until load(). As a member of the derived struct it is destroyed before the base, so
    // the view is gone before the file and services it works with.
    std::unique_ptr<frmDisplayDay> view;

    // The name comes back in the expected print heading and clipboard text, "Quillday for Pat" and
    // "To Do List information from Pat".
    Fixture() : DayFixture(Day, Day.addHours(9), QStringLiteral("Pat")) {}

    // Writes through the store, past the editor and the view, so tests call it before load() to
    // have the item on screen. Rows count from 0 here, while the number on screen is one higher:
    // row 5 is shown as project number 6.
    void addItem(Date day, int row, const QString& text, bool completed = false, const QString& details = {})
    {
        store::Recordset<ToDoItem> items(file.db(), store::queries::toDosOnDay(day));
        store::addToDo(items, day, row, {text, completed, details});
    }

    // Has to run before editRow(), which reads the labels through the view pointer. The returned
    // reference lasts until the fixture goes or load() is called again.
    frmDisplayDay& load()
    {
        view = dayView();
        view->show();
        return *view;
    }

    // Clicks `opener` on the day view and works the editor it shows.
    void edit(ClickableLabel* opener, const std::function<void(frmEditToDo&)>& work)
    {
        // Set by the handler below, which holds this variable and the work function by reference.
        // That works because the editor is handled during the mouse click, before this function
        // returns.
        bool shown = false;
        // The handler is queued before the click because the click itself brings up the editor.
        // Work that opens a second window, such as the copy picker, queues another handler in the
        // same way while this one is still running.
        services.modal.handlers.push_back([&](QWidget& window) {
            shown = true;
            auto* editor = qobject_cast<frmEditToDo*>(&window);
            // A failed check in here or in the work function marks the test as failed but returns
            // only from that function, so the statements after the edit call still run.
            QVERIFY(editor);
            work(*editor);
        });
        QTest::mouseClick(opener, Qt::LeftButton);
        // Without this a click that opens nothing would skip every check in the work function, and
        // the test could pass without having looked at an editor.
        if (!shown)
            QTest::qFail("the editor was not shown", __FILE__, __LINE__);
    }
    void editRow(int row, const std::function<void(frmEditToDo&)>& work) { edit(view->lblToDoText[row], work); }

    // Opens a new recordset on each call, so the result is what the file holds at that moment and
    // not what the view remembers.
    std::vector<ToDoItem> itemsOn(Date day)
    {
        return store::Recordset<ToDoItem>(file.db(), store::queries::toDosOnDay(day)).rows();
    }
    // Gives no value when the row is free. Tests use that to prove a deletion, and check for a
    // value before they read the fields of an item that should be there.
    std::optional<ToDoItem> itemAt(Date day, int row)
    {
        for (const ToDoItem& item : itemsOn(day))
            if (item.FormLocation == row)
                return item;
        return std::nullopt;
    }
    void execute(const QString& sql) { file.execute(sql); }
};

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the table
// for the test of the same name, which then runs once per row. Each QFETCH must repeat a column's
// name and type exactly. Each test builds its own Fixture, so no items carry over from one row to
// the next.
class ToDoEditorTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void keyboardStartsInTheTitle();
    void saving_data();
    void saving();
    void emptyTitle_data();
    void emptyTitle();
    void completedToggle_data();
    void completedToggle();
    void fullTitleMovesOnToTheDetails();
    void titleLimit_data();
    void titleLimit();
    void emptiedDetailsKeepTheOldMemo();
    void neverMindDiscards_data();
    void neverMindDiscards();
    void deleting_data();
    void deleting();
    void copyHandsTheItemToThePicker();
    void copyAndMoveNeedATitle_data();
    void copyAndMoveNeedATitle();
    void nextDay_data();
    void nextDay();
    void nextDayRefused_data();
    void nextDayRefused();
    void printMe_data();
    void printMe();
    void clipboardText_data();
    void clipboardText();
    void refusedWrites_data();
    void refusedWrites();
};

// Four different controls of a row must open the same editor. The first row of the table has no
// item behind it and so covers the form for a new entry.
void ToDoEditorTest::opening_data()
{
    QTest::addColumn<QString>("opener");  // the day view's control clicked on row 5
    QTest::addColumn<bool>("hasItem");
    QTest::newRow("completed icon of an empty row") << QStringLiteral("imgCompleted") << false;
    QTest::newRow("title of an item") << QStringLiteral("lblToDoText") << true;
    QTest::newRow("number of an item") << QStringLiteral("lblProjectNumber") << true;
    QTest::newRow("details icon of an item") << QStringLiteral("imgToDoDetails") << true;
}

void ToDoEditorTest::opening()
{
    QFETCH(QString, opener);
    QFETCH(bool, hasItem);
    Fixture f;
    f.addItem(Day, 2, QStringLiteral("Other"));
    if (hasItem)
        f.addItem(Day, 5, QStringLiteral("Call plumber"), true, QStringLiteral("Bring card"));
    frmDisplayDay& view = f.load();
    f.editRow(2, [](frmEditToDo&) {});  // leaves row 2 highlighted

    // The controls of a row carry the row as a suffix to their object name, so "lblToDoText"
    // becomes "lblToDoText_5".
    f.edit(view.findChild<ClickableLabel*>(opener + QStringLiteral("_5")), [&](frmEditToDo& editor) {
        QCOMPARE(editor.windowTitle(), (hasItem ? QStringLiteral("View/Edit To Do Item for ")
                                                : QStringLiteral("New To Do Item for "))
                                           + QStringLiteral("Thursday, March 15, 2001"));
        QCOMPARE(control<QLabel>(editor, "lblDate")->text(), QStringLiteral("03/15/01"));
        QCOMPARE(control<QLabel>(editor, "lblProjectNumber")->text(), QStringLiteral("6"));
        QCOMPARE(title(editor)->text(), hasItem ? QStringLiteral("Call plumber") : QString());
        QCOMPARE(memo(editor)->toPlainText(), hasItem ? QStringLiteral("Bring card") : QString());
        QCOMPARE(ticked(completedBox(editor)), hasItem);
        // Copy, move and next day act on a stored item, so they stay disabled while the entry is
        // new.
        for (const char* name : {"cmdCopy", "cmdMove", "cmdNextDay"})
            QCOMPARE(control<QPushButton>(editor, name)->isEnabled(), hasItem);
        QCOMPARE(vars().SelectedRow, Byte(5));
        QCOMPARE(vars().IsNewEntry, !hasItem);
        const QColor highlight = frmDisplayDay::highlightColour();
        QCOMPARE(view.lblToDoText[5]->palette().color(QPalette::Window), highlight);
        QCOMPARE(view.lblProjectNumber[5]->palette().color(QPalette::Window), highlight);
        // Row 2 was opened first for the sake of this check: the highlight has to leave the old
        // row, not just appear on the new one.
        QVERIFY(view.lblToDoText[2]->palette().color(QPalette::Window) != highlight);
    });
    // Clicking the day view's completed icon only opens the editor.
    QCOMPARE(ticked(view.imgCompleted[5]), hasItem);
}

// Covers both ways to save, the Update button and Enter in the title, and both outcomes in the
// file, a new record and a changed one.
void ToDoEditorTest::saving_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("details");  // as typed in the details box
    QTest::newRow("new item by Update") << false << false << QStringLiteral("Line one\nLine two");
    QTest::newRow("new item by Enter in the title") << false << true << QString();
    QTest::newRow("existing item by Update") << true << false << QStringLiteral("New details");
}

void ToDoEditorTest::saving()
{
    QFETCH(bool, existing);
    QFETCH(bool, byEnter);
    QFETCH(QString, details);
    Fixture f;
    if (existing)
        f.addItem(Day, 7, QStringLiteral("Old title"), true, QStringLiteral("Old details"));
    frmDisplayDay& view = f.load();
    f.editRow(7, [&](frmEditToDo& editor) {
        title(editor)->setText(QStringLiteral("Water the plants"));
        memo(editor)->setPlainText(details);
        if (byEnter)
            QTest::keyClick(title(editor), Qt::Key_Return);
        else
            click(editor, "cmdUpdate");
        // The editor only hides when it saves. Its object is still alive while the handler runs,
        // so the title can be read on the next line.
        QVERIFY(!editor.isVisible());
        QCOMPARE(title(editor)->text(), QStringLiteral("Water the plants"));  // Enter typed nothing
    });
    QVERIFY(f.services.dialogs.messages.empty());
    const std::vector<ToDoItem> stored = f.itemsOn(Day);
    QCOMPARE(stored.size(), size_t(1));
    const ToDoItem& item = stored.front();
    QCOMPARE(item.FormLocation, 7);
    QCOMPARE(item.date, Day);
    // The time is derived from the row and not from the clock: row 7 is stored as seven hours into
    // the day.
    QCOMPARE(item.time, Day.addHours(7));
    QCOMPARE(item.Text, QStringLiteral("Water the plants"));
    QCOMPARE(item.Details, !details.isEmpty());
    // The box separates lines with LF and the file with CR LF, so "Line one\nLine two" is stored
    // as "Line one\r\nLine two". The comparison works on a copy because replace() changes the
    // string it is called on.
    if (!details.isEmpty())
        QCOMPARE(item.Memo, QString(details).replace(LF, CR + LF));
    // The existing item was stored as completed and the new one starts open, so a save must leave
    // the mark as it found it.
    QCOMPARE(item.Completed, existing);
    QCOMPARE(view.lblToDoText[7]->text(), QStringLiteral("Water the plants"));
    QCOMPARE(ticked(view.imgToDoDetails[7]), !details.isEmpty());
    QCOMPARE(ticked(view.imgCompleted[7]), existing);
    // One record in the view's own recordset shows that an update did not add a second one and
    // that a new item has reached the view.
    QCOMPARE(view.day().toDoItems().recordCount(), 1);
}

// The three ways to save all meet the same question when the title is missing. OK goes back to the
// editor and Cancel closes it, and in neither case is anything stored.
void ToDoEditorTest::emptyTitle_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("Update, OK") << QStringLiteral("update") << Answer::OK << true;
    QTest::newRow("Enter, Cancel") << QStringLiteral("enter") << Answer::Cancel << false;
    QTest::newRow("marking completed, Cancel") << QStringLiteral("mark") << Answer::Cancel << false;
}

void ToDoEditorTest::emptyTitle()
{
    QFETCH(QString, trigger);
    QFETCH(Answer, answer);
    QFETCH(bool, staysOpen);
    Fixture f;
    frmDisplayDay& view = f.load();
    // One answer is queued for the one question expected; the message count below confirms that it
    // was asked once.
    f.services.dialogs.answers = {answer};
    f.editRow(0, [&](frmEditToDo& editor) {
        memo(editor)->setPlainText(QStringLiteral("Details without a title"));
        if (trigger == QLatin1String("update"))
            click(editor, "cmdUpdate");
        else if (trigger == QLatin1String("enter"))
            QTest::keyClick(title(editor), Qt::Key_Enter);
        else
            QTest::mouseClick(completedBox(editor), Qt::LeftButton);
        QCOMPARE(editor.isVisible(), staysOpen);
    });
    QCOMPARE(f.services.dialogs.messages.size(), size_t(1));
    QCOMPARE(f.services.dialogs.messages[0].text, QStringLiteral("Must have To Do Title beside Project Number"));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("No Entry"));
    QCOMPARE(f.services.dialogs.messages[0].buttons, Buttons::OKCancel);
    QCOMPARE(f.services.dialogs.messages[0].icon, platform::Icon::None);
    QVERIFY(f.itemsOn(Day).empty());
    QVERIFY(view.lblToDoText[0]->text().isEmpty());
}

// The two directions differ: marking saves and closes at once, while unmarking only changes the
// box until Update. The last row shows this, since Never Mind after unmarking leaves the stored
// item completed.
void ToDoEditorTest::completedToggle_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("completedBefore");
    QTest::addColumn<bool>("byKey");       // Alt+M instead of a click on the box
    QTest::addColumn<QString>("thenPress"); // after the toggle, if the editor is still open
    QTest::addColumn<bool>("completedAfter");
    QTest::newRow("marking by click saves") << true << false << false << QString() << true;
    QTest::newRow("marking by Alt+M saves") << true << false << true << QString() << true;
    QTest::newRow("marking a new item creates it") << false << false << false << QString() << true;
    QTest::newRow("unmarking by click waits for Update") << true << true << false << QStringLiteral("cmdUpdate") << false;
    QTest::newRow("unmarking by Alt+M, then Never Mind") << true << true << true << QStringLiteral("cmdAbandon") << true;
}

void ToDoEditorTest::completedToggle()
{
    QFETCH(bool, existing);
    QFETCH(bool, completedBefore);
    QFETCH(bool, byKey);
    QFETCH(QString, thenPress);
    QFETCH(bool, completedAfter);
    Fixture f;
    if (existing)
        f.addItem(Day, 3, QStringLiteral("Renew licence"), completedBefore);
    frmDisplayDay& view = f.load();
    f.editRow(3, [&](frmEditToDo& editor) {
        // The title is changed as well, to show whether the toggle saves the whole entry or only
        // the mark.
        title(editor)->setText(QStringLiteral("Renew the licence"));
        if (byKey) {
            // Qt matches a window's shortcuts only while that window is active, so without the
            // wait Alt+M could be lost.
            editor.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            QTest::keyClick(title(editor), Qt::Key_M, Qt::AltModifier);
        } else {
            QTest::mouseClick(completedBox(editor), Qt::LeftButton);
        }
        QCOMPARE(ticked(completedBox(editor)), !completedBefore);
        QCOMPARE(editor.isVisible(), completedBefore);  // only marking saves and closes
        QCOMPARE(title(editor)->text(), QStringLiteral("Renew the licence"));  // Alt+M typed nothing
        if (editor.isVisible())
            click(editor, qPrintable(thenPress));
        QVERIFY(!editor.isVisible());
    });
    const std::optional<ToDoItem> item = f.itemAt(Day, 3);
    QVERIFY(item);
    QCOMPARE(item->Completed, completedAfter);
    QCOMPARE(ticked(view.imgCompleted[3]), completedAfter);
    // Every row but the Never Mind one ends with a save, either by marking or by Update, and so
    // must hold the new title.
    const bool saved = thenPress != QLatin1String("cmdAbandon");
    QCOMPARE(item->Text, saved ? QStringLiteral("Renew the licence") : QStringLiteral("Renew licence"));
}

// The title is filled to 49 characters in code and the 50th is typed, because typing the last
// character is what should send the focus on.
void ToDoEditorTest::fullTitleMovesOnToTheDetails()
{
    Fixture f;
    f.load();
    f.editRow(0, [](frmEditToDo& editor) {
        title(editor)->setFocus();
        title(editor)->setText(QString(49, u'a'));
        QTest::keyClick(title(editor), Qt::Key_B);
        QCOMPARE(title(editor)->text(), QString(49, u'a') + u'b');
        // Retries because the focus may move only after the key event is done. It asks the editor
        // for its focus widget, which works even if the window is not the active one.
        QTRY_COMPARE(editor.focusWidget(), memo(editor));
    });
}

void ToDoEditorTest::titleLimit_data()
{
    test::addTitleLimitRows();
}

// The rows and the typing come from the shared title limit cases. This test adds the to-do side:
// the title as it ends up in the file, which is why the shared steps have to leave the item saved.
void ToDoEditorTest::titleLimit()
{
    QFETCH(QString, after);
    Fixture f;
    f.load();
    f.editRow(0, [](frmEditToDo& editor) { test::enterTitleLimitRow(editor, title(editor), memo(editor)); });
    QCOMPARE(f.itemAt(Day, 0)->Text, after);
}

// Emptying the details clears only the Details flag and leaves the old memo text in the record.
// The flag therefore decides what is shown, and code that reads Memo without looking at it would
// bring the old text back.
void ToDoEditorTest::emptiedDetailsKeepTheOldMemo()
{
    Fixture f;
    f.addItem(Day, 4, QStringLiteral("Taxes"), false, QStringLiteral("Bring the papers"));
    frmDisplayDay& view = f.load();
    f.editRow(4, [](frmEditToDo& editor) {
        memo(editor)->clear();
        click(editor, "cmdUpdate");
    });
    const std::optional<ToDoItem> item = f.itemAt(Day, 4);
    QVERIFY(item);
    QVERIFY(!item->Details);
    QCOMPARE(item->Memo, QStringLiteral("Bring the papers"));
    QVERIFY(!ticked(view.imgToDoDetails[4]));
    // Opens the item a second time to show that the memo still in the file does not return to the
    // box.
    f.editRow(4, [](frmEditToDo& editor) { QVERIFY(memo(editor)->toPlainText().isEmpty()); });
}

void ToDoEditorTest::neverMindDiscards_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Esc in the title") << true;
    QTest::newRow("Never Mind") << false;
}

// Both boxes are changed first, so a save by mistake would show up in the file, and in the view's
// title as well.
void ToDoEditorTest::neverMindDiscards()
{
    QFETCH(bool, byEscape);
    Fixture f;
    f.addItem(Day, 1, QStringLiteral("Buy stamps"), false, QStringLiteral("Ten"));
    frmDisplayDay& view = f.load();
    f.editRow(1, [&](frmEditToDo& editor) {
        title(editor)->setText(QStringLiteral("Buy more stamps"));
        memo(editor)->setPlainText(QStringLiteral("Twenty"));
        if (byEscape)
            QTest::keyClick(title(editor), Qt::Key_Escape);
        else
            click(editor, "cmdAbandon");
        QVERIFY(!editor.isVisible());
    });
    const std::optional<ToDoItem> item = f.itemAt(Day, 1);
    QVERIFY(item);
    QCOMPARE(item->Text, QStringLiteral("Buy stamps"));
    QCOMPARE(item->Memo, QStringLiteral("Ten"));
    QCOMPARE(view.lblToDoText[1]->text(), QStringLiteral("Buy stamps"));
    QVERIFY(f.services.dialogs.messages.empty());
}

// Move ends in the same deletion as Delete, but asks about "this original" because the copies have
// been made by then.
void ToDoEditorTest::deleting_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("question");
    const QString plain = QStringLiteral("Are you sure you want to delete this To Do Item?");
    const QString original = QStringLiteral("Delete this original?");
    QTest::newRow("delete, No") << QStringLiteral("cmdDelete") << Answer::No << plain;
    QTest::newRow("delete, Yes") << QStringLiteral("cmdDelete") << Answer::Yes << plain;
    QTest::newRow("move, No") << QStringLiteral("cmdMove") << Answer::No << original;
    QTest::newRow("move, Yes") << QStringLiteral("cmdMove") << Answer::Yes << original;
}

void ToDoEditorTest::deleting()
{
    QFETCH(QString, button);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    // Tells only how the first question was answered. After a No the test goes on to delete with
    // the plain button, so the item is gone at the end of every row and the checks below hold for
    // all four.
    const bool deleted = answer == Answer::Yes;
    Fixture f;
    f.addItem(Day, 0, QStringLiteral("First"));
    f.addItem(Day, 6, QStringLiteral("Pick up suit"), true, QStringLiteral("Ticket 12"));
    frmDisplayDay& view = f.load();
    // The first answer is for the button under test. The second is used only in the No rows, for
    // the follow-up deletion.
    f.services.dialogs.answers = {answer, Answer::Yes};
    f.editRow(6, [&](frmEditToDo& editor) {
        // Move shows the picker before it asks its question, so the picker needs a handler queued
        // ahead of the click.
        if (button == QLatin1String("cmdMove"))
            f.services.modal.handlers.push_back([](QWidget&) {});  // the copy picker, closed at once
        click(editor, qPrintable(button));
        QCOMPARE(editor.isVisible(), !deleted);
        if (editor.isVisible())  // the next question is the plain one again
            click(editor, "cmdDelete");
    });
    QCOMPARE(f.services.dialogs.messages[0].text, question);
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Confirm Delete"));
    QCOMPARE(f.services.dialogs.messages[0].buttons, Buttons::YesNo);
    if (!deleted)
        QCOMPARE(f.services.dialogs.messages[1].text, QStringLiteral("Are you sure you want to delete this To Do Item?"));
    QVERIFY(!f.itemAt(Day, 6));
    QVERIFY(view.lblToDoText[6]->text().isEmpty());
    QVERIFY(!ticked(view.imgCompleted[6]) && !ticked(view.imgToDoDetails[6]));
    QCOMPARE(view.lblToDoText[0]->text(), QStringLiteral("First"));
    // The deleted record was the current one. Afterwards the recordset has to stand on a record
    // that exists, here the first and only one left.
    QCOMPARE(view.day().toDoItems().absolutePosition(), 0);
}

void ToDoEditorTest::copyHandsTheItemToThePicker()
{
    Fixture f;
    f.addItem(Day, 9, QStringLiteral("Team lunch"));
    f.load();
    // Leftovers from an earlier copy of an appointment. Opening the picker has to reset both, or
    // old targets and the wrong kind of entry would carry over into this copy.
    vars().CopyTargetCount = 3;
    vars().CopyingAppointment = true;
    f.editRow(9, [&](frmEditToDo& editor) {
        title(editor)->setText(QStringLiteral("Team lunch at noon"));  // unsaved edits travel along
        memo(editor)->setPlainText(QStringLiteral("Room 4"));
        f.services.modal.handlers.push_back([](QWidget& picker) {
            QCOMPARE(picker.objectName(), QStringLiteral("frmMontha"));
            QCOMPARE(vars().CopyTargetCount, Byte(0));
            QVERIFY(!vars().CopyingAppointment);
            // The picker opens on the month of the item's day, held as the first of that month:
            // March 15 gives March 1.
            QCOMPARE(vars().MonthViewMonth, Date::fromYmd(2001, 3, 1));
            QCOMPARE(control<QLabel>(picker, "lblDate")->text(), QStringLiteral("Mar  15,  2001"));
            QCOMPARE(control<QLabel>(picker, "lblText")->text(), QStringLiteral("Team lunch at noon"));
            QCOMPARE(control<QLabel>(picker, "lblMemo")->text(), QStringLiteral("Room 4"));
            // Asks isHidden() because isVisible() is also false for a label whose window is not on
            // screen, which would prove nothing about the label itself.
            QVERIFY(control<QLabel>(picker, "lblApptTime")->isHidden());
        });
        click(editor, "cmdCopy");
        QVERIFY(editor.isVisible());
    });
    // The picker checks above run only if the picker opens, so the list of shown windows makes
    // sure that it did, once and after the editor.
    QCOMPARE(f.services.modal.shown, (QStringList{QStringLiteral("frmEditToDo"), QStringLiteral("frmMontha")}));
}

void ToDoEditorTest::copyAndMoveNeedATitle_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("copy") << QStringLiteral("cmdCopy");
    QTest::newRow("move") << QStringLiteral("cmdMove");
}

// A copy without a title would show as a free row on every target day.
void ToDoEditorTest::copyAndMoveNeedATitle()
{
    QFETCH(QString, button);
    Fixture f;
    f.addItem(Day, 2, QStringLiteral("Water plants"));
    f.load();
    f.editRow(2, [&](frmEditToDo& editor) {
        title(editor)->clear();
        click(editor, qPrintable(button));
        QVERIFY(editor.isVisible());
    });
    // Only the editor was shown, so the missing title stopped both buttons before the picker came
    // up. For move, the single message also means that no delete question followed.
    QCOMPARE(f.services.modal.shown, QStringList{QStringLiteral("frmEditToDo")});
    QCOMPARE(f.services.dialogs.messages.size(), size_t(1));
    QCOMPARE(f.services.dialogs.messages[0].text, QStringLiteral("Must have To Do Title beside Project Number"));
    QVERIFY(f.itemAt(Day, 2));
}

// The item goes to the lowest free row, which need not follow the last one used: with rows 0, 1
// and 3 taken it lands in 2, and with 1 and 2 taken in 0.
void ToDoEditorTest::nextDay_data()
{
    QTest::addColumn<QList<int>>("taken");  // rows already used on the next day
    QTest::addColumn<int>("row");
    QTest::newRow("empty day") << QList<int>{} << 0;
    QTest::newRow("rows 0, 1, 3") << QList<int>{0, 1, 3} << 2;
    QTest::newRow("rows 0, 1, 2") << QList<int>{0, 1, 2} << 3;
    QTest::newRow("rows 1, 2") << QList<int>{1, 2} << 0;
}

void ToDoEditorTest::nextDay()
{
    QFETCH(QList<int>, taken);
    QFETCH(int, row);
    Fixture f;
    for (int r : taken)
        f.addItem(NextDay, r, QStringLiteral("Already there"));
    // Stored as completed and with other details, so the checks can tell that the move drops the
    // mark and takes the text from the boxes, not from the file.
    f.addItem(Day, 10, QStringLiteral("Send invoice"), true, QStringLiteral("Old details"));
    frmDisplayDay& view = f.load();
    f.editRow(10, [](frmEditToDo& editor) {
        title(editor)->setText(QStringLiteral("Send the invoice"));
        memo(editor)->setPlainText(QStringLiteral("To Jones"));
        click(editor, "cmdNextDay");
        QVERIFY(!editor.isVisible());
    });
    QVERIFY(f.services.dialogs.messages.empty());
    const std::optional<ToDoItem> moved = f.itemAt(NextDay, row);
    QVERIFY(moved);
    QCOMPARE(moved->Text, QStringLiteral("Send the invoice"));
    // The time is worked out again for the new row. An item from row 10 that lands in row 2 gets
    // two hours into the next day, not ten.
    QCOMPARE(moved->time, NextDay.addHours(row));
    QVERIFY(moved->Details);
    QCOMPARE(moved->Memo, QStringLiteral("To Jones"));
    QVERIFY(!moved->Completed);
    // One more than before, so the move has not overwritten an item already there.
    QCOMPARE(f.itemsOn(NextDay).size(), size_t(taken.size() + 1));
    QVERIFY(f.itemsOn(Day).empty());
    QVERIFY(view.lblToDoText[10]->text().isEmpty());
    QVERIFY(!ticked(view.imgCompleted[10]) && !ticked(view.imgToDoDetails[10]));
    // Only the item moves on; the program stays on the day it was showing.
    QCOMPARE(vars().DisplayDate, Day);
}

// Two reasons to refuse, a next day with every row taken and a title emptied in the editor. Both
// leave the editor open and the two days as they were.
void ToDoEditorTest::nextDayRefused_data()
{
    QTest::addColumn<int>("itemsNextDay");
    QTest::addColumn<QString>("typedTitle");
    QTest::addColumn<QString>("messageText");
    QTest::addColumn<QString>("messageTitle");
    QTest::newRow("onto a full list") << store::ToDoRows << QStringLiteral("Stay here")
                                      << QStringLiteral("Cannot move to03/16/2001") << QStringLiteral("To Do List is Full");
    QTest::newRow("title emptied") << 0 << QString() << QStringLiteral("Must have To Do Title beside Project Number")
                                   << QStringLiteral("No Entry");
}

void ToDoEditorTest::nextDayRefused()
{
    QFETCH(int, itemsNextDay);
    QFETCH(QString, typedTitle);
    QFETCH(QString, messageText);
    QFETCH(QString, messageTitle);
    Fixture f;
    for (int r = 0; r < itemsNextDay; ++r)
        f.addItem(NextDay, r, QStringLiteral("Busy"));
    f.addItem(Day, 0, QStringLiteral("Stay here"), true);
    frmDisplayDay& view = f.load();
    f.editRow(0, [&](frmEditToDo& editor) {
        title(editor)->setText(typedTitle);
        click(editor, "cmdNextDay");
        QVERIFY(editor.isVisible());
    });
    QCOMPARE(f.services.dialogs.messages.size(), size_t(1));
    QCOMPARE(f.services.dialogs.messages[0].text, messageText);
    QCOMPARE(f.services.dialogs.messages[0].title, messageTitle);
    // A plain OK, unlike the OK and Cancel that Update offers with the same missing title text:
    // here the editor stays open whatever the user presses.
    QCOMPARE(f.services.dialogs.messages[0].buttons, Buttons::OK);
    QVERIFY(f.itemAt(Day, 0));
    QCOMPARE(f.itemsOn(NextDay).size(), size_t(itemsNextDay));
    QCOMPARE(view.lblToDoText[0]->text(), QStringLiteral("Stay here"));
}

void ToDoEditorTest::printMe_data()
{
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QStringList>("tail");  // the lines after "Details:"
    QTest::newRow("completed, two lines of details")
        << true << QStringLiteral("Bring the tax papers\nCall before noon")
        << QStringList{atZone(4, QStringLiteral("Bring the tax papers")), atZone(4, QStringLiteral("Call before noon"))};
    QTest::newRow("not completed, no details") << false << QString() << QStringList{atZone(4, QStringLiteral("none"))};
}

void ToDoEditorTest::printMe()
{
    QFETCH(bool, completed);
    QFETCH(QString, details);
    QFETCH(QStringList, tail);
    Fixture f;
    f.addItem(Day, 5, QStringLiteral("Accountant"), completed);
    f.load();
    // A starting value other than zero, so the check at the end can tell adding to the count from
    // setting it.
    vars().PrintedLineCount = 7;
    f.editRow(5, [&](frmEditToDo& editor) {
        // The details go into the box without being saved, so the page has to be built from what
        // the editor shows.
        memo(editor)->setPlainText(details);
        click(editor, "ComcmdPrintMemand1");
        QVERIFY(editor.isVisible());
    });
    // The whole page line by line, blank lines included. The "Text:" label is padded to 42
    // characters so that the title starts in a fixed column.
    const QStringList expected = QStringList{QString(), QString(), QString(),
                                             atZone(2, QStringLiteral("Quillday for Pat")),
                                             QString(),
                                             atZone(2, QStringLiteral("Thursday, March 15, 2001")),
                                             QString(),
                                             atZone(2, QStringLiteral("To Do Item Detail")),
                                             QString(),
                                             atZone(2, QStringLiteral("Project number 6")),
                                             QString(),
                                             atZone(2, completed ? QStringLiteral("Project is Completed")
                                                                 : QStringLiteral("Project is NOT Completed")),
                                             QString(),
                                             atZone(2, QStringLiteral("Text:")).leftJustified(42) + QStringLiteral("Accountant"),
                                             QString(),
                                             atZone(2, QStringLiteral("Details:"))}
                                 + tail;
    QCOMPARE(f.services.printer.lines(0), expected);
    QCOMPARE(f.services.printer.documentsEnded, 1);
    // The count grows by one per line of details, from 7 to 9 for two lines. The "none" line is
    // not counted, so it stays at 7.
    QCOMPARE(vars().PrintedLineCount, Integer(details.isEmpty() ? 7 : 9));
}

void ToDoEditorTest::clipboardText_data()
{
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("text");
    // The part both rows share, up to and including the title. The rows differ in the line ends
    // that follow it: without details there are two CR LF and an LF before the completion line,
    // with details a CR LF and an LF before the first detail line.
    const QString head = QStringLiteral("To Do List information from Pat") + CR + LF + LF
                         + QStringLiteral("Thursday, March 15, 2001   ") + CR + LF + LF + QStringLiteral("Dentist");
    QTest::newRow("no details") << false << QString()
                                << head + CR + LF + CR + LF + LF + QStringLiteral("Project is NOT Completed");
    QTest::newRow("two lines of details")
        << true << QStringLiteral("Bring card\nPay cash")
        << head + CR + LF + LF + QStringLiteral("Bring card") + CR + LF + QStringLiteral("Pay cash") + CR + LF + LF
               + QStringLiteral("Project is Completed");
}

void ToDoEditorTest::clipboardText()
{
    QFETCH(bool, completed);
    QFETCH(QString, details);
    QFETCH(QString, text);
    Fixture f;
    // The stored details differ from both texts typed below, so they would stand out if the
    // clipboard text came from the file.
    f.addItem(Day, 8, QStringLiteral("Dentist"), completed, QStringLiteral("Stored details"));
    f.load();
    f.editRow(8, [&](frmEditToDo& editor) {
        memo(editor)->setPlainText(details);
        click(editor, "cmdToClipboard");
        QVERIFY(editor.isVisible());
    });
    QCOMPARE(f.services.clipboard.text, text);
    QCOMPARE(f.services.clipboard.clears, 1);
}

// A write the file refuses is told; the editor keeps what was typed, the
// file keeps what it held, and the day is read again once the editor closes.
void ToDoEditorTest::refusedWrites_data()
{
    QTest::addColumn<int>("row");             // the row opened; row 2 holds "Original"
    QTest::addColumn<QString>("sql");         // run after the day was shown
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("messageTitle");
    QTest::addColumn<QString>("messageStart");
    const qint64 day = Day.wholeDay();
    const qint64 next = NextDay.wholeDay();
    // The view still takes row 4 for empty and opens a new entry, so the clash shows only at the
    // write. The message counts rows from 1 and therefore says row 5. The time is written with ten
    // decimals, which keeps it exact to a small fraction of a second.
    QTest::newRow("new item into a row filled behind the view")
        << 4
        << QStringLiteral("INSERT INTO ToDo (Date, Time, FormLocation, Text) VALUES (%1, %2, 4, 'Copied here')")
               .arg(day)
               .arg(Day.addHours(4).ole(), 0, 'f', 10)
        << QStringLiteral("cmdUpdate") << QStringLiteral("Row taken")
        << QStringLiteral("Another to-do item is already stored in row 5 of Thursday, March 15, 2001");
    // The trigger puts a rival item into the chosen row just before the move's own insert, after
    // the editor has already found that row free. The refused insert must take the rival back with
    // it, since the next day is expected to be empty.
    QTest::newRow("next-day row taken at the last moment")
        << 2
        << QStringLiteral("CREATE TRIGGER race BEFORE INSERT ON ToDo WHEN NEW.Date = %1 BEGIN "
                          "INSERT INTO ToDo (Date, Time, FormLocation, Text) "
                          "VALUES (NEW.Date, NEW.Time, NEW.FormLocation, 'Faster'); END")
               .arg(next)
        << QStringLiteral("cmdNextDay") << QStringLiteral("Row taken")
        << QStringLiteral("Another to-do item is already stored in row 1 of Friday, March 16, 2001");
    // RAISE(ABORT) makes SQLite fail the statement and undo what it did. The triggers are created
    // after the fixture has stored its item, so they meet only the editor's own writes.
    QTest::newRow("change refused")
        << 2 << QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON ToDo BEGIN SELECT RAISE(ABORT, 'disk full'); END")
        << QStringLiteral("cmdUpdate") << QStringLiteral("Not saved")
        << QStringLiteral("The calendar file could not be written");
    // The copy on the next day is written before the original is removed. When the removal fails
    // the copy has to go as well, or the item would exist on both days.
    QTest::newRow("next-day move, removal refused after the copy")
        << 2 << QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON ToDo BEGIN SELECT RAISE(ABORT, 'locked'); END")
        << QStringLiteral("cmdNextDay") << QStringLiteral("Not saved")
        << QStringLiteral("The calendar file could not be written");
    QTest::newRow("delete refused")
        << 2 << QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON ToDo BEGIN SELECT RAISE(ABORT, 'locked'); END")
        << QStringLiteral("cmdDelete") << QStringLiteral("Not saved")
        << QStringLiteral("The calendar file could not be written");
}

void ToDoEditorTest::refusedWrites()
{
    QFETCH(int, row);
    QFETCH(QString, sql);
    QFETCH(QString, button);
    QFETCH(QString, messageTitle);
    QFETCH(QString, messageStart);
    Fixture f;
    f.addItem(Day, 2, QStringLiteral("Original"), false, QStringLiteral("Kept"));
    frmDisplayDay& view = f.load();
    f.execute(sql);
    // Taken after the SQL has run, so the item inserted behind the view counts as content that
    // must survive.
    const std::vector<ToDoItem> filled = f.itemsOn(Day);
    // Created after load(), so the first loading of the day is not counted.
    QSignalSpy reloads(&view, &frmDisplayDay::dayLoaded);
    f.editRow(row, [&](frmEditToDo& editor) {
        title(editor)->setText(QStringLiteral("Typed title"));
        memo(editor)->setPlainText(QStringLiteral("Typed details"));
        click(editor, qPrintable(button));
        QVERIFY(editor.isVisible());
        QCOMPARE(title(editor)->text(), QStringLiteral("Typed title"));
        QCOMPARE(memo(editor)->toPlainText(), QStringLiteral("Typed details"));
        QVERIFY(reloads.isEmpty());  // not while the editor is open over the view
        click(editor, "cmdAbandon");
    });
    // The last message, because the delete row asks for confirmation before it reports the
    // failure.
    const test::ShownMessage& told = f.services.dialogs.messages.back();
    QCOMPARE(told.title, messageTitle);
    QVERIFY2(told.text.startsWith(messageStart), qPrintable(told.text));
    QCOMPARE(told.icon, platform::Icon::Exclamation);
    const std::vector<ToDoItem> after = f.itemsOn(Day);
    QCOMPARE(after.size(), filled.size());
    for (size_t i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].Text, filled[i].Text);
        QCOMPARE(after[i].FormLocation, filled[i].FormLocation);
    }
    QVERIFY(f.itemsOn(NextDay).empty());
    // These two labels are read before the wait below on purpose. In the first row the file now
    // has an item in row 4, so that label is empty only as long as the day has not been read
    // again.
    QCOMPARE(view.lblToDoText[2]->text(), QStringLiteral("Original"));
    QVERIFY(view.lblToDoText[4]->text().isEmpty());
    // The reload comes through the event loop after the editor has closed, so the count is waited
    // for, and it must be exactly one.
    QTRY_COMPARE(reloads.count(), 1);
}

void ToDoEditorTest::keyboardStartsInTheTitle()
{
    Fixture f;
    f.load();
    f.editRow(3, [](frmEditToDo& editor) {
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // keys below would have no target without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // The keys go to whatever has the focus and not to the title by name, which is what proves
        // that typing starts there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Call Sam"));
        QCOMPARE(title(editor)->text(), QStringLiteral("Call Sam"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), memo(editor));
        // A plain text box would normally take Tab as a character. Here it has to pass the focus
        // on to the next control, the print button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(editor, "ComcmdPrintMemand1"));
        click(editor, "cmdAbandon");
    });
}

// Builds a QApplication, which widgets need, and runs the class. The moc file is included at the
// end because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ToDoEditorTest)
#include "tst_todoeditor.moc"
