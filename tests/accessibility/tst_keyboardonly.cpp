// The main tasks of the windows done with the keyboard alone, each checked
// in the calendar file: a new appointment, a copy to single dates, a to-do
// item written and ticked, and a setting changed.
#include "dayview/frmDisplayDay.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "support/DayFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace qd;

namespace {

// The fixture's clock stands at 9:00a on this day, and the main window's day view shows it.
const Date Day = Date::fromYmd(2026, 12, 15);

// A modal window comes up active as the window system shows it; the
// scripted showing of the tests only shows it.
bool activated(QWidget& window)
{
    window.activateWindow();
    // Activation is only a request to the window system, so this waits for it and gives false if
    // it does not come within the default timeout.
    return QTest::qWaitFor([&] { return window.isActiveWindow(); });
}

// Asks for the focused widget at every press, so the key follows the focus as windows and rows
// change. Some widget must have the focus, so callers wait for an active window first.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Tab until `name` has the keyboard; false when Tab never reaches it.
bool tabTo(const QString& name)
{
    // The limit of 80 ends the search when the name is not on the Tab round. The name is compared
    // before each press, so a widget that already has the focus gets no Tab.
    for (int i = 0; i < 80 && QApplication::focusWidget()->objectName() != name; ++i)
        press(Qt::Key_Tab);
    return QApplication::focusWidget()->objectName() == name;
}

// Hidden windows of the same name are passed over, and null means that none is showing yet. The
// window still belongs to the program.
QWidget* shownWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Gives each entry as its slot and text, such as "6 Dentist", read from the file and not from the
// screen.
QStringList appointmentsOn(test::TestDatabase& file, Date day)
{
    QStringList shown;
    store::Recordset<store::Appointment> appointments(file.db(), store::queries::appointmentsOnDay(day));
    for (const store::Appointment& entry : appointments.rows())
        shown << QStringLiteral("%1 %2").arg(entry.FormLocation).arg(entry.Text);
    return shown;
}

// A title given here is stored at slot 6, 9:00a, before the main window opens; without one the day
// starts with no appointment from this fixture.
struct Fixture : test::DayFixture {
    explicit Fixture(const QString& appointmentAt9 = {}) : DayFixture(Day, Day.addHours(9), QStringLiteral("Pat"))
    {
        if (!appointmentAt9.isEmpty()) {
            store::Recordset<store::Appointment> appointments(file.db(), store::queries::appointmentsOnDay(Day));
            store::addAppointment(appointments, Day, 6, {appointmentAt9, 0, false, {}});
        }
        main = openMainWindow();
        main->activateWindow();
    }
    // Runs before the base fixture is torn down, so the window closes while the file and services
    // still exist. The pointer turns null by itself if the window has already been destroyed.
    ~Fixture()
    {
        if (main)
            main->closeWithoutAsking();
    }
    QPointer<startup::mdiStart> main;
};

}  // namespace

class KeyboardOnlyTest : public QObject {
    Q_OBJECT
private slots:
    void newAppointment();
    void copyToSingleDates();
    void toDoItemWrittenAndTicked();
    void reminderSwitchedOn();
    void specialDayAdded();
    void searchHitOpened();
};

void KeyboardOnlyTest::newAppointment()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.main.data()));
    // Handlers are queued before the key that opens their window. A failed QVERIFY inside one
    // leaves only the handler; the test is marked failed but its body goes on.
    f.services.modal.handlers.push_back([](QWidget& editor) {
        QVERIFY(activated(editor));
        type(QStringLiteral("Dentist"));
        press(Qt::Key_Return);
    });
    // Six steps from slot 0 reach slot 6, 9:00a.
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(appointmentsOn(f.file, Day), QStringList{"6 Dentist"});
    // The day view must show the new title as well, without being reopened by the test.
    QCOMPARE(f.main->dayView()->lblAppt[6]->text(), QStringLiteral("Dentist"));
}

// From the editor to the copy picker and back: the arrows walk the days,
// Space picks two, the access key copies.
void KeyboardOnlyTest::copyToSingleDates()
{
    Fixture f(QStringLiteral("Dentist"));
    QVERIFY(QTest::qWaitForWindowActive(f.main.data()));
    f.services.modal.handlers.push_back([](QWidget& editor) {
        QVERIFY(activated(editor));
        QVERIFY(tabTo(QStringLiteral("cmdCopy")));
        // Opens the picker from within the editor, so the second handler takes over while the
        // editor is still up.
        press(Qt::Key_Space);
    });
    f.services.modal.handlers.push_back([](QWidget& picker) {
        QVERIFY(activated(picker));
        press(Qt::Key_Right);  // December 2
        press(Qt::Key_Space);
        // Down moves a week, from the 2nd to the 9th; the walk began on the 1st.
        press(Qt::Key_Down);  // December 9
        press(Qt::Key_Space);
        // Both windows have a button of this name. Tab stays within the active window, so this
        // reaches the picker's.
        QVERIFY(tabTo(QStringLiteral("cmdCopy")));
        press(Qt::Key_Space);
    });
    // Answers the message box in advance, as nobody is there to press OK.
    f.services.dialogs.answers = {platform::Answer::OK};
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(appointmentsOn(f.file, Date::fromYmd(2026, 12, 2)), QStringList{"6 Dentist"});
    QCOMPARE(appointmentsOn(f.file, Date::fromYmd(2026, 12, 9)), QStringList{"6 Dentist"});
    QCOMPARE(f.services.dialogs.messages.back().text, QStringLiteral("Copy completed"));
}

void KeyboardOnlyTest::toDoItemWrittenAndTicked()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.main.data()));
    f.services.modal.handlers.push_back([](QWidget& editor) {
        QVERIFY(activated(editor));
        type(QStringLiteral("Call Ann"));
        press(Qt::Key_Return);
    });
    // Tab goes from the slots to the first to-do row, and Down to the second, stored as row 1.
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    // Space needs the to-do row to have the keyboard again, which it gets only once the main
    // window is active.
    QVERIFY(activated(*f.main));  // back from the editor
    press(Qt::Key_Space);
    store::Recordset<store::ToDoItem> items(f.file.db(), store::queries::toDosOnDay(Day));
    QCOMPARE(items.rows().size(), std::size_t(1));
    QCOMPARE(items.rows().front().Text, QStringLiteral("Call Ann"));
    QCOMPARE(items.rows().front().FormLocation, 1);
    QVERIFY(items.rows().front().Completed);
}

void KeyboardOnlyTest::reminderSwitchedOn()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.main.data()));
    f.services.modal.handlers.push_back([](QWidget& file) {
        QVERIFY(activated(file));
        QTest::qWait(50);  // the window shows the stored settings a moment after it opens
        QVERIFY(tabTo(QStringLiteral("cmdToggleReminder")));
        press(Qt::Key_Space);
        // Closes the file window, so that the press that opened it can return.
        press(Qt::Key_Escape);
    });
    QVERIFY(tabTo(QStringLiteral("cmdFile")));
    press(Qt::Key_Space);
    // One press is a toggle, so this holds only if the fixture's calendar starts with reminders
    // off.
    QVERIFY(store::readSettings(f.file.db()).remindersOn());
}

// Through the file window to the special days editor, a day picked on its
// lists and named.
void KeyboardOnlyTest::specialDayAdded()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.main.data()));
    f.services.modal.handlers.push_back([](QWidget& file) {
        QVERIFY(activated(file));
        QVERIFY(tabTo(QStringLiteral("cmdSpecialDays")));
        press(Qt::Key_Space);
    });
    QVERIFY(tabTo(QStringLiteral("cmdFile")));
    press(Qt::Key_Space);
    QWidget* editor = nullptr;
    // The editor may appear some time after the file window's button is pressed, so the wait looks
    // again until it is found.
    QVERIFY(QTest::qWaitFor([&] { return (editor = shownWindow(QStringLiteral("frmSpecialDays"))) != nullptr; }));
    QVERIFY(activated(*editor));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lstMonth"));
    // The list starts at January, so four steps down give month 5.
    for (int i = 0; i < 4; ++i)  // May
        press(Qt::Key_Down);
    press(Qt::Key_Tab);
    press(Qt::Key_Down);  // the 2nd
    press(Qt::Key_Tab);
    type(QStringLiteral("Feast"));
    press(Qt::Key_Return);
    QStringList stored;
    const store::Recordset<store::SpecialDay> days(f.file.db(), store::queries::specialDaysInCalendarOrder());
    for (const store::SpecialDay& day : days.rows())
        stored << QStringLiteral("%1/%2 %3").arg(day.Month).arg(day.Day).arg(day.Text);
    // Comparing the whole list also shows that no other special day was stored.
    QCOMPARE(stored, QStringList{"5/2 Feast"});
    editor->close();
}

// The search found from the day view, its one hit gone to and opened.
void KeyboardOnlyTest::searchHitOpened()
{
    Fixture f(QStringLiteral("Dentist"));
    QVERIFY(QTest::qWaitForWindowActive(f.main.data()));
    QVERIFY(tabTo(QStringLiteral("Command1")));
    press(Qt::Key_Space);
    // The search window is expected as soon as the key press returns; the results further down are
    // waited for.
    QWidget* search = shownWindow(QStringLiteral("frmSearch"));
    QVERIFY(search);
    QVERIFY(activated(*search));
    // Part of the title in lower case is enough to find "Dentist".
    type(QStringLiteral("dent"));
    press(Qt::Key_Return);
    QWidget* results = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (results = shownWindow(QStringLiteral("frmSearchResults"))) != nullptr; }));
    QVERIFY(activated(*results));
    bool opened = false;
    // Only notes which window came up. The flag is captured by reference, so it must outlive the
    // handler's run.
    f.services.modal.handlers.push_back([&](QWidget& editor) {
        opened = editor.objectName() == QLatin1String("frmEditAppt");
    });
    press(Qt::Key_Return);
    // Waits, since the appointment's editor may open after the key press has returned.
    QTRY_VERIFY(opened);
    results->close();
}

QTEST_MAIN(KeyboardOnlyTest)
#include "tst_keyboardonly.moc"
