// Searching: the typed pattern, the store's streaming search with its date
// bounds, flags and hit limit, the search window's boxes and messages, and
// the results window's lines, Go, Never Mind, close box and print.
#include "dayview/frmDisplayDay.h"
#include "search/EntrySearch.h"
#include "search/SearchWindows.h"
#include "search/TextPattern.h"
#include "search/frmSearch.h"
#include "search/frmSearchResults.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

using namespace qd;
using search::frmSearch;
using search::frmSearchResults;
using search::SearchBox;
using search::SearchRequest;

namespace {

const Date Day = Date::fromYmd(2001, 3, 7);  // a Wednesday

struct Fixture : test::DayFixture {
    Fixture() : DayFixture(Day, Day.addHours(9), QStringLiteral("Pat")) {}

    void addAppointment(Date day, int slot, const QString& text, const QString& details = {}, bool struck = false)
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(day));
        store::addAppointment(rs, day, slot, {text, 0, struck, details});
    }
    void addToDo(Date day, int row, const QString& text, const QString& details = {}, bool completed = false)
    {
        store::Recordset<store::ToDoItem> rs(file.db(), store::queries::toDosOnDay(day));
        store::addToDo(rs, day, row, {text, completed, details});
    }
    // Appointments in slots 0..9 of `days` days from Day + `first` on,
    // titled "Entry <day> <slot>".
    void addManyAppointments(int first, int days)
    {
        // One transaction: a commit for each would wait for the disk each time.
        file.execute(QStringLiteral("BEGIN"));
        for (int d = first; d < first + days; ++d)
            for (int slot = 0; slot < 10; ++slot)
                addAppointment(Day.addDays(d), slot, QStringLiteral("Entry %1 %2").arg(d).arg(slot));
        file.execute(QStringLiteral("COMMIT"));
    }
    std::vector<search::SearchHit> find(SearchBox box, const QString& text, std::optional<Date> from = {},
                                        std::optional<Date> through = {}, bool openOnly = false)
    {
        return search::findHits(file.db(), {box, text, openOnly, from, through});
    }
    frmSearch* openSearch()
    {
        auto* window = new frmSearch([this]() -> store::Database& { return file.db(); }, nullptr);
        window->show();
        return window;
    }
};

QStringList texts(const std::vector<search::SearchHit>& hits)
{
    QStringList list;
    for (const auto& hit : hits)
        list << hit.Text;
    return list;
}

template <class Window>
Window* openWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The window system's close request, as the close box sends it (sendEvent
// would mark it as the program's own).
void closeBox(QWidget* window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window, &event);
}

}  // namespace

class SearchTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void patternMatches_data();
    void patternMatches();

    void boundsAndFlagsChooseTheCandidates_data();
    void boundsAndFlagsChooseTheCandidates();
    void detailsSearchesSkipEntriesWithoutDetails();
    void hitsStopAt255InTimeOrder();
    void typedTextIsMatchedAsText();

    void searchWindowStartsFromTheShownDay();
    void typingInOneBoxEmptiesTheOthers();
    void firstBoxHoldingTextDecides();
    void messagesKeepTheWindowOpen();
    void dateBoundCheckBoxesHideThePickers();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

    void resultLinesForAppointments();
    void resultLinesForToDoItems();
    void fullListShowsTheLimit();
    void goWithoutSelectionSaysSo();
    void enterGoesToTheLineTheFocusIsOn();
    void goOpensTheHitOfThisList();
    void neverMindAndCloseBoxOpenAFreshSearch();
    void printMeReportsFailure();
};

void SearchTest::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<frmSearch*>(window) || qobject_cast<frmSearchResults*>(window))
            delete window;
}

void SearchTest::patternMatches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("anywhere in the text") << "dent" << "See the dentist" << true;
    QTest::newRow("letter case ignored") << "DENTIST" << "dentist" << true;
    QTest::newRow("accented letters by Unicode case") << "é" << "CAFÉ" << true;
    QTest::newRow("letters beyond the basic plane") << "𐐨" << "𐐀" << true;
    QTest::newRow("single quote") << "O'Brien" << "Call O'Brien" << true;
    QTest::newRow("star alone matches everything") << "*" << "" << true;
    QTest::newRow("star spans a run") << "den*st" << "Dentist" << true;
    QTest::newRow("pieces keep their order") << "st*den" << "Dentist" << false;
    QTest::newRow("pieces do not share letters") << "ab*b" << "ab" << false;
    QTest::newRow("percent is itself") << "50%" << "500 deposit" << false;
    QTest::newRow("percent found as itself") << "50%" << "pay 50% now" << true;
    QTest::newRow("underscore is itself") << "a_c" << "abc" << false;
    QTest::newRow("question mark is itself") << "?" << "x" << false;
    QTest::newRow("hash is itself") << "#" << "1" << false;
    QTest::newRow("brackets are themselves") << "[a]" << "a" << false;
    QTest::newRow("brackets found as themselves") << "[a]" << "x[a]" << true;
    QTest::newRow("double quote is itself") << "\"" << "'" << false;
}

void SearchTest::patternMatches()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(search::TextPattern(typed).matches(text), matches);
}

void SearchTest::boundsAndFlagsChooseTheCandidates_data()
{
    QTest::addColumn<std::optional<Date>>("from");
    QTest::addColumn<std::optional<Date>>("through");
    QTest::addColumn<bool>("openOnly");
    QTest::addColumn<QStringList>("found");
    const std::optional<Date> none;
    const QStringList all{"Before", "First", "Struck", "Last", "Next year", "Years later"};
    QTest::newRow("no bound") << none << none << false << all;
    QTest::newRow("end only, inclusive") << none << std::optional(Day.addDays(2)) << false
                                         << QStringList{"Before", "First", "Struck", "Last"};
    QTest::newRow("start only, inclusive") << std::optional(Day) << none << false << all.mid(1);
    QTest::newRow("both, short range") << std::optional(Day) << std::optional(Day.addDays(2)) << false
                                       << QStringList{"First", "Struck", "Last"};
    QTest::newRow("both, long range") << std::optional(Day) << std::optional(Day.addMonths(13)) << false
                                      << QStringList{"First", "Struck", "Last", "Next year"};
    QTest::newRow("not struck out only") << std::optional(Day) << std::optional(Day.addDays(2)) << true
                                         << QStringList{"First", "Last"};
    QTest::newRow("start after end") << std::optional(Day.addDays(2)) << std::optional(Day) << false << QStringList{};
}

void SearchTest::boundsAndFlagsChooseTheCandidates()
{
    QFETCH(std::optional<Date>, from);
    QFETCH(std::optional<Date>, through);
    QFETCH(bool, openOnly);
    QFETCH(QStringList, found);
    Fixture f;
    f.addAppointment(Day.addDays(-1), 28, QStringLiteral("Before"));
    f.addAppointment(Day.addDays(2), 3, QStringLiteral("Last"));
    f.addAppointment(Day, 5, QStringLiteral("Struck"), {}, true);
    f.addAppointment(Day, 0, QStringLiteral("First"));
    f.addAppointment(Day.addMonths(12), 0, QStringLiteral("Next year"));
    f.addAppointment(Day.addMonths(60), 0, QStringLiteral("Years later"));
    QCOMPARE(texts(f.find(SearchBox::AppointmentText, QStringLiteral("*"), from, through, openOnly)), found);
}

void SearchTest::detailsSearchesSkipEntriesWithoutDetails()
{
    Fixture f;
    f.addToDo(Day, 0, QStringLiteral("With details"), QStringLiteral("Bring the plans"));
    f.addToDo(Day, 1, QStringLiteral("Details emptied"), QStringLiteral("Old plans"));
    f.addToDo(Day, 2, QStringLiteral("Plans in the title"));
    f.file.execute(QStringLiteral("UPDATE ToDo SET Details = 0 WHERE FormLocation = 1"));
    QCOMPARE(texts(f.find(SearchBox::ToDoDetails, QStringLiteral("plans"))), QStringList{"With details"});
    QCOMPARE(texts(f.find(SearchBox::ToDoText, QStringLiteral("plans"))), QStringList{"Plans in the title"});
}

void SearchTest::hitsStopAt255InTimeOrder()
{
    Fixture f;
    // Months apart, so the search reads them through the index first and
    // then in the table's order.
    f.addManyAppointments(0, 20);
    f.addManyAppointments(100, 10);
    // Stored out of time order: the list still starts with the earliest.
    f.addAppointment(Day.addDays(-1), 20, QStringLiteral("Earliest"));
    const auto hits = f.find(SearchBox::AppointmentText, QStringLiteral("*"));
    QCOMPARE(int(hits.size()), 255);
    QCOMPARE(hits.front().Text, QStringLiteral("Earliest"));
    QCOMPARE(hits[1].Text, QStringLiteral("Entry 0 0"));
    QCOMPARE(hits[201].Text, QStringLiteral("Entry 100 0"));
    QCOMPARE(hits.back().Text, QStringLiteral("Entry 105 3"));
    // "Entry 1 9", and "Entry 10 9" to "Entry 19 9".
    QCOMPARE(int(f.find(SearchBox::AppointmentText, QStringLiteral("entry 1* 9"), Day, Day.addDays(29)).size()), 11);
}

void SearchTest::typedTextIsMatchedAsText()
{
    Fixture f;
    f.addAppointment(Day, 0, QStringLiteral("Dentist"));
    f.addAppointment(Day, 1, QStringLiteral("Call O'Brien"));
    for (const char* typed : {"x' OR '1'='1", "'); DELETE FROM Appointments; --", "%", "_"})
        QVERIFY2(f.find(SearchBox::AppointmentText, QString::fromUtf8(typed)).empty(), typed);
    f.addAppointment(Day, 2, QStringLiteral("CAFÉ WITH ÉVA"));
    QCOMPARE(texts(f.find(SearchBox::AppointmentText, QStringLiteral("o'brien"))), QStringList{"Call O'Brien"});
    QCOMPARE(texts(f.find(SearchBox::AppointmentText, QStringLiteral("é*éva"))), QStringList{"CAFÉ WITH ÉVA"});
    QCOMPARE(texts(f.find(SearchBox::AppointmentText, QStringLiteral("*"))),
             (QStringList{"Dentist", "Call O'Brien", "CAFÉ WITH ÉVA"}));
}

void SearchTest::searchWindowStartsFromTheShownDay()
{
    Fixture f;
    frmSearch* window = f.openSearch();
    QCOMPARE(window->windowTitle(), QStringLiteral("Search Quillday"));
    QCOMPARE(window->dtpStartDate->date(), QDate(2001, 3, 7));
    QCOMPARE(window->dtpEndDate->date(), QDate(2001, 4, 7));
    QCOMPARE(window->dtpStartDate->text(), QStringLiteral("Wednesday, March 7, 2001"));
    QCOMPARE(window->dtpEndDate->text(), QStringLiteral("Saturday, April 7, 2001"));
    QVERIFY(!window->chkSearchEarliest->isChecked());
    QVERIFY(!window->chkSearchLatest->isChecked());
    QVERIFY(!window->chkNotCompleted->isChecked());
    QCOMPARE(window->focusWidget(), window->txtApptText);
    QTest::keyClicks(window->txtApptText, QStringLiteral("x").repeated(30));
    QCOMPARE(window->txtApptText->text(), QStringLiteral("x").repeated(25));
}

void SearchTest::typingInOneBoxEmptiesTheOthers()
{
    Fixture f;
    frmSearch* window = f.openSearch();
    window->txtApptText->setText(QStringLiteral("dentist"));
    window->txtToDoMemo->setText(QStringLiteral("plans"));
    // Moving through the boxes changes nothing.
    for (int key : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Shift, Qt::Key_Home})
        QTest::keyClick(window->txtToDoText, Qt::Key(key));
    QCOMPARE(window->txtApptText->text(), QStringLiteral("dentist"));
    QCOMPARE(window->txtToDoMemo->text(), QStringLiteral("plans"));
    // A paste changes the text as a key does.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(window->txtToDoText, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->txtApptText->text(), QString());
    QCOMPARE(window->txtToDoMemo->text(), QString());
    QCOMPARE(window->txtToDoText->text(), QStringLiteral("pasted"));
    QTest::keyClick(window->txtApptMemo, Qt::Key_C);
    QCOMPARE(window->txtToDoText->text(), QString());
    QCOMPARE(window->txtApptMemo->text(), QStringLiteral("c"));
}

void SearchTest::firstBoxHoldingTextDecides()
{
    Fixture f;
    f.addAppointment(Day, 2, QStringLiteral("Dentist"));
    f.addToDo(Day, 0, QStringLiteral("Dentist bill"));
    frmSearch* window = f.openSearch();
    QSignalSpy found(window, &frmSearch::found);
    window->txtToDoText->setText(QStringLiteral("dentist"));
    window->txtApptMemo->setText(QStringLiteral("nothing like it"));
    QTest::keyClick(window->txtToDoText, Qt::Key_Return);
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("None found"));
    QVERIFY(vars().SearchHitsAreAppointments);

    window->txtApptMemo->clear();
    QTest::keyClick(window->txtToDoText, Qt::Key_Enter);
    QCOMPARE(found.size(), 1);
    const auto request = found[0][0].value<SearchRequest>();
    QCOMPARE(request.box, SearchBox::ToDoText);
    QVERIFY(!vars().SearchHitsAreAppointments);
    QCOMPARE(vars().SearchHitLast, Byte(0));
    QCOMPARE(vars().SearchHitDates[0], Day);
    QVERIFY(!window->isVisible());
}

void SearchTest::messagesKeepTheWindowOpen()
{
    Fixture f;
    frmSearch* window = f.openSearch();
    test::click(window->cmdSearch);
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].text,
             QStringLiteral("Must enter something to search for in one of the text boxes\nUse * to search for all records"));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Search for what?"));
    QCOMPARE(f.services.dialogs.messages[0].buttons, platform::Buttons::OK);

    QTest::keyClicks(window->txtApptText, QStringLiteral("50%"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    QCOMPARE(f.services.dialogs.messages.size(), 2u);
    QCOMPARE(f.services.dialogs.messages[1].text, QStringLiteral("No items meeting search criteria found"));
    QCOMPARE(f.services.dialogs.messages[1].title, QStringLiteral("None found"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->txtApptText->text(), QStringLiteral("50%"));

    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void SearchTest::dateBoundCheckBoxesHideThePickers()
{
    Fixture f;
    frmSearch* window = f.openSearch();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(window->chkSearchEarliest->isChecked());
    QVERIFY(window->dtpStartDate->isHidden());
    QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(window->dtpEndDate->isHidden());
    test::click(window->Label1);
    QVERIFY(!window->chkSearchEarliest->isChecked());
    QVERIFY(!window->dtpStartDate->isHidden());
    test::click(window->Label2);
    QVERIFY(!window->dtpEndDate->isHidden());
}

// From the keyboard alone: Tab to a button, then Enter, as well as Space.
void SearchTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("messageTitle");  // empty: the window closes
    QTest::newRow("Begin search with every box empty") << "cmdSearch" << "Search for what?";
    QTest::newRow("Cancel search") << "cmdNeverMind" << "";
}

void SearchTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(QString, messageTitle);
    Fixture f;
    frmSearch* window = f.openSearch();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* focused = window->findChild<QPushButton*>(button);
    focused->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused, Qt::Key_Return);
    if (messageTitle.isEmpty()) {
        QVERIFY(!window->isVisible());
        return;
    }
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].title, messageTitle);
    QVERIFY(window->isVisible());
}

void SearchTest::resultLinesForAppointments()
{
    Fixture f;
    f.addAppointment(Day, 17, QStringLiteral("Dentist"), {}, true);  // 2:30 PM
    f.addAppointment(Day.addDays(1), 0, QStringLiteral("dentist again"));
    search::SearchWindows windows([&f]() -> store::Database& { return f.file.db(); }, nullptr);
    windows.openSearch();
    frmSearch* window = openWindow<frmSearch>();
    QVERIFY(window);
    QTest::keyClicks(window->txtApptText, QStringLiteral("dentist"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    auto* results = openWindow<frmSearchResults>();
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Search Results: find  ' dentist '  in Appointment text"));
    QCOMPARE(test::listLines(results->List1), (QStringList{"03/07/01    02:30 PM    y    Dentist",
                                                 "03/08/01    06:00 AM          dentist again"}));
    QVERIFY(results->lblTime->isVisibleTo(results));
    QVERIFY(results->lblStruckThru->isVisibleTo(results));
    QVERIFY(!results->lblProjectNumber->isVisibleTo(results));
    QVERIFY(!results->lblCompleted->isVisibleTo(results));
    QCOMPARE(results->lblStartDate->text(), QStringLiteral("03/07/01"));
    QCOMPARE(results->lblEndDate->text(), QStringLiteral("04/07/01"));
    QCOMPARE(results->lblNumber->text(), QStringLiteral("2"));
    QVERIFY(results->lblNumber->isVisibleTo(results));
    QVERIFY(results->lblItemsFound->isVisibleTo(results));
    QVERIFY(!results->lblTooMany->isVisibleTo(results));
    QVERIFY(results->List1->selectedItems().isEmpty());
    QCOMPARE(results->focusWidget(), results->List1);
}

void SearchTest::resultLinesForToDoItems()
{
    Fixture f;
    f.addToDo(Day, 2, QStringLiteral("Call plumber"), {}, true);
    search::SearchWindows windows([&f]() -> store::Database& { return f.file.db(); }, nullptr);
    windows.openSearch();
    frmSearch* window = openWindow<frmSearch>();
    test::click(window->chkSearchEarliest);
    test::click(window->chkSearchLatest);
    QTest::keyClicks(window->txtToDoText, QStringLiteral("PLUMB"));
    test::click(window->cmdSearch);
    auto* results = openWindow<frmSearchResults>();
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Search Results: find  ' PLUMB '  in To Do item text"));
    QCOMPARE(test::listLines(results->List1), QStringList{"03/07/01        03      y    Call plumber"});
    QVERIFY(!results->lblTime->isVisibleTo(results));
    QVERIFY(results->lblProjectNumber->isVisibleTo(results));
    QVERIFY(results->lblCompleted->isVisibleTo(results));
    QCOMPARE(results->lblStartDate->text(), QStringLiteral("earliest"));
    QCOMPARE(results->lblEndDate->text(), QStringLiteral("latest"));
    // One hit is selected at once, so Go works straight away.
    QCOMPARE(results->List1->selectedItems().size(), 1);
}

void SearchTest::fullListShowsTheLimit()
{
    Fixture f;
    f.addManyAppointments(0, 26);  // 260 entries
    search::SearchWindows windows([&f]() -> store::Database& { return f.file.db(); }, nullptr);
    windows.openSearch();
    frmSearch* window = openWindow<frmSearch>();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(window->chkSearchLatest->isChecked());
    QTest::keyClicks(window->txtApptText, QStringLiteral("*"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    auto* results = openWindow<frmSearchResults>();
    QCOMPARE(results->List1->count(), 255);
    QVERIFY(vars().SearchListFull);
    QCOMPARE(vars().SearchHitLast, Byte(254));
    QVERIFY(results->lblTooMany->isVisibleTo(results));
    QCOMPARE(results->lblTooMany->text(),
             QStringLiteral("List limit of 255 has been reached.  You may wish to re-try with a narrower date range."));
    QVERIFY(!results->lblNumber->isVisibleTo(results));
    QVERIFY(!results->lblItemsFound->isVisibleTo(results));
}

void SearchTest::goWithoutSelectionSaysSo()
{
    Fixture f;
    frmSearchResults results(nullptr);
    results.showHits({SearchBox::AppointmentText, QStringLiteral("x"), false, Day, Day},
                     {{Day, Day.addHours(6), 0, QStringLiteral("x"), false}, {Day, Day.addHours(7), 2, QStringLiteral("x"), false}});
    QSignalSpy chosen(&results, &frmSearchResults::hitChosen);
    test::click(results.cmdGo);
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].text, QStringLiteral("Please click on an entry"));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Nothing selected"));
    QCOMPARE(chosen.size(), 0);
    QVERIFY(!vars().SearchJumpPending);
}

// The keyboard reaches the list with its first line selected: Enter goes
// to the line the focus frame is on.
void SearchTest::enterGoesToTheLineTheFocusIsOn()
{
    Fixture f;
    frmSearchResults results(nullptr);
    results.showHits({SearchBox::AppointmentText, QStringLiteral("x"), false, Day, Day},
                     {{Day, Day.addHours(6), 0, QStringLiteral("x"), false}, {Day, Day.addHours(7), 2, QStringLiteral("x"), false}});
    QSignalSpy chosen(&results, &frmSearchResults::hitChosen);
    results.show();
    QVERIFY(QTest::qWaitForWindowActive(&results));
    QTRY_VERIFY(results.List1->hasFocus());
    QTest::keyClick(results.List1, Qt::Key_Return);
    QVERIFY(f.services.dialogs.messages.empty());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(vars().SearchHitChosen, Byte(0));
}

// Go names its own list's kind, even after a later search of the other kind
// that found nothing; a double click goes as Go does.
void SearchTest::goOpensTheHitOfThisList()
{
    Fixture f;
    f.addAppointment(Day.addDays(3), 4, QStringLiteral("Dentist"));
    f.addAppointment(Day.addDays(5), 6, QStringLiteral("Dentist check"));
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(openWindow<frmSearch>());
    frmSearch* window = openWindow<frmSearch>();
    QTest::keyClicks(window->txtApptText, QStringLiteral("dentist"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    auto* results = openWindow<frmSearchResults>();
    QVERIFY(results);

    test::click(main->dayView()->Command1);
    window = openWindow<frmSearch>();
    QTest::keyClicks(window->txtToDoText, QStringLiteral("nowhere"));
    QTest::keyClick(window->txtToDoText, Qt::Key_Return);
    QVERIFY(!vars().SearchHitsAreAppointments);

    int opened = -1;
    f.services.modal.handlers.push_back([&opened](QWidget& editor) {
        QCOMPARE(editor.objectName(), QStringLiteral("frmEditAppt"));
        opened = vars().SelectedRow;
    });
    const QRect second = results->List1->visualItemRect(results->List1->item(1));
    QTest::mouseClick(results->List1->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(results->List1->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(vars().SearchJumpPending);
    QCOMPARE(vars().SearchHitChosen, Byte(1));
    QCOMPARE(vars().DisplayDate, Day.addDays(5));
    QTRY_COMPARE(opened, 6);
    QVERIFY(results->isMinimized());
    QCOMPARE(main->dayView()->lblAppt[6]->text(), QStringLiteral("Dentist check"));
    main->closeWithoutAsking();
}

void SearchTest::neverMindAndCloseBoxOpenAFreshSearch()
{
    Fixture f;
    f.addAppointment(Day, 4, QStringLiteral("Dentist"));
    search::SearchWindows windows([&f]() -> store::Database& { return f.file.db(); }, nullptr);
    windows.openSearch();
    frmSearch* window = openWindow<frmSearch>();
    QTest::keyClicks(window->txtApptText, QStringLiteral("dentist"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    auto* results = openWindow<frmSearchResults>();
    QVERIFY(results);
    QVERIFY(!openWindow<frmSearch>());

    QTest::keyClick(results, Qt::Key_Escape);
    QVERIFY(!results->isVisible());
    window = openWindow<frmSearch>();
    QVERIFY(window);
    QCOMPARE(window->txtApptText->text(), QString());
    QTest::keyClicks(window->txtApptText, QStringLiteral("dentist"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    results = openWindow<frmSearchResults>();

    closeBox(results);
    QVERIFY(openWindow<frmSearch>());
    openWindow<frmSearch>()->close();
    // Closed by the program (the user quitting): no new search.
    results->close();
    QVERIFY(!openWindow<frmSearch>());
}

void SearchTest::printMeReportsFailure()
{
    Fixture f;
    frmSearchResults results(nullptr);
    results.showHits({SearchBox::ToDoDetails, QStringLiteral("x"), false, {}, {}},
                     {{Day, Day, 0, QStringLiteral("x"), false}});
    QVERIFY(QTest::qWaitForWindowActive(&results));
    QTest::keyClick(&results, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(f.services.printer.images.size(), 1u);
    QCOMPARE(f.services.printer.images[0].size(), results.size() * results.devicePixelRatio());
    QVERIFY(f.services.dialogs.messages.empty());
    f.services.printer.failNextDocument = true;
    test::click(results.cmdPrintMe);
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].text, QStringLiteral("The form can't be printed"));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Unable"));
}

QTEST_MAIN(SearchTest)
#include "tst_search.moc"
