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
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/RowAccess.h"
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

#include <algorithm>
#include <memory>
#include <random>

using namespace qd;
using search::frmSearch;
using search::frmSearchResults;
using search::SearchBox;
using search::SearchRequest;

namespace {

// Many expected strings below spell this day out, such as "03/07/01" and "Wednesday, March 7,
// 2001", so moving it means changing them too.
const Date Day = Date::fromYmd(2001, 3, 7);  // a Wednesday

// Adds to the shared day fixture ways to write entries straight through the store, so that a test
// can fill a calendar without opening an editor.
struct Fixture : test::DayFixture {
    Fixture() : DayFixture(Day, Day.addHours(9), QStringLiteral("Pat")) {}

    // Slots are half hours counted from 6:00 AM: slot 0 is 06:00 AM, slot 17 is 02:30 PM and slot
    // 28 is 8:00 PM. The expected result lines rely on this.
    void addAppointment(Date day, int slot, const QString& text, const QString& details = {}, bool struck = false)
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(day));
        store::addAppointment(rs, day, slot, {text, 0, struck, details});
    }
    // Rows count from 0 here but from 1 in the results window, where row 2 is printed as "03".
    void addToDo(Date day, int row, const QString& text, const QString& details = {}, bool completed = false)
    {
        store::Recordset<store::ToDoItem> rs(file.db(), store::queries::toDosOnDay(day));
        // The flag is the second value here, while for an appointment it is the third.
        store::addToDo(rs, day, row, {text, completed, details});
    }
    // Appointments in slots 0..9 of `days` days from Day + `first` on,
    // titled "Entry <day> <slot>".
    void addManyAppointments(int first, int days)
    {
        // One transaction: a commit for each would wait for the disk each time.
        file.execute(QStringLiteral("BEGIN"));
        // The number in the title is the distance from Day, not from `first`, so a second call
        // with another `first` makes other titles. Days and slots both rise, so the entries go in
        // already in time order.
        for (int d = first; d < first + days; ++d)
            for (int slot = 0; slot < 10; ++slot)
                addAppointment(Day.addDays(d), slot, QStringLiteral("Entry %1 %2").arg(d).arg(slot));
        file.execute(QStringLiteral("COMMIT"));
    }
    // Calls the search directly, with no window between. A bound left out is open, and a bound
    // given includes its own day.
    std::vector<search::SearchHit> find(SearchBox box, const QString& text, std::optional<Date> from = {},
                                        std::optional<Date> through = {}, bool openOnly = false)
    {
        // The request takes openOnly before the two dates, unlike the parameters of this helper.
        return search::findHits(file.db(), {box, text, openOnly, from, through});
    }
    // The window has no parent, and the test does not delete it; cleanup() removes whatever is
    // left after the test function has returned. By then the Fixture the lambda refers to is gone,
    // so the window must not ask for the database while it is being destroyed.
    frmSearch* openSearch()
    {
        auto* window = new frmSearch([this]() -> store::Database& { return file.db(); }, nullptr);
        window->show();
        return window;
    }
};

// Keeps the order of the hits, so comparing this list checks order and number as well as titles.
QStringList texts(const std::vector<search::SearchHit>& hits)
{
    QStringList list;
    for (const auto& hit : hits)
        list << hit.Text;
    return list;
}

// Hidden windows are passed over, so a null result also serves as proof that no such window is
// open. Qt promises no order for the top-level widgets, so a test should have only one visible
// window of the type it asks for.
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
    // This flag is what sets a close by the user apart from close() called by the program, whose
    // event does not carry it.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window, &event);
}

// The search's rule read plainly, with nothing of its own code: every row
// of the table, its text decoded and case-folded, each piece looked for
// after the one before; the hits in time order, the first 255.
bool referenceMatch(const QString& typed, const QString& text)
{
    const QString folded = text.toCaseFolded();
    qsizetype from = 0;
    // Empty parts are dropped, so "*" leaves no piece at all and matches any text, even an empty
    // one. With "den*st" and "Dentist", "den" is found at 0, the next search starts at 3, and "st"
    // is found at 5.
    for (const QString& piece : typed.split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        const QString foldedPiece = piece.toCaseFolded();
        const qsizetype at = folded.indexOf(foldedPiece, from);
        if (at < 0)
            return false;
        // Going on behind the piece keeps two pieces from sharing letters. Taking the first place
        // found is enough, because it leaves the most text for the pieces still to come, so no
        // other place need be tried.
        from = at + foldedPiece.size();
    }
    return true;
}

// The two kinds of entry name their flag differently; this pair of overloads lets referenceHits()
// treat them alike.
bool openOf(const store::Appointment& row) { return !row.Strikethru; }
bool openOf(const store::ToDoItem& row) { return !row.Completed; }

// Gives the expected answer for one kind of entry. It leaves the bounds, flags and limit to plain
// code here instead of to the query, so that it can disagree with findHits().
template <class Row>
QStringList referenceHits(store::Database& db, const SearchRequest& request)
{
    std::vector<Row> rows = store::selectRows(db, store::Query<Row>{});
    // Must come before the limit is applied: the 255 kept are the earliest in time, not the first
    // stored.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.time < b.time; });
    const bool details = request.box == SearchBox::AppointmentDetails || request.box == SearchBox::ToDoDetails;
    QStringList hits;
    for (const Row& row : rows) {
        if (hits.size() == search::SearchHitLimit)
            break;
        // Both bounds include their own day: a row is dropped only when it lies before `from` or
        // after `through`. In a details search the flag decides, even if the row still holds
        // details text.
        if ((request.from && row.date < *request.from) || (request.through && *request.through < row.date)
            || (request.openOnly && !openOf(row)) || (details && !row.Details))
            continue;
        // A details search looks in Memo but still lists the entry by its title. The time in front
        // tells entries with the same title apart, as in "03/07/01 06:00 Dentist".
        if (referenceMatch(request.text, details ? row.Memo : row.Text))
            hits << Format(row.time, u"mm/dd/yy Hh:Nn ") + row.Text;
    }
    return hits;
}

// Must use the same format as referenceHits(), since the two lists are compared as strings.
QStringList hitNames(const std::vector<search::SearchHit>& hits)
{
    QStringList names;
    for (const auto& hit : hits)
        names << Format(hit.time, u"mm/dd/yy Hh:Nn ") + hit.Text;
    return names;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and runs a test once for each row
// of the _data slot named after it. A new test therefore has to be declared here, under private
// slots, to be run at all.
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
    void searchesAgreeWithAPlainReadingOfASeededCalendar();

    void searchWindowStartsFromTheShownDay();
    void typingInOneBoxEmptiesTheOthers();
    void firstBoxHoldingTextDecides();
    void messagesKeepTheWindowOpen();
    void entriesOnDaysNoCalendarHoldsAreCounted();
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

// Qt Test calls this after every test function and every data row, also after a failure. A window
// left over would otherwise be picked up by openWindow() in the next test. Results windows that a
// test keeps on its stack are already gone by now, so none is deleted twice.
void SearchTest::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<frmSearch*>(window) || qobject_cast<frmSearchResults*>(window))
            delete window;
}

void SearchTest::patternMatches_data()
{
    // The column names and types must agree with the QFETCH lines in patternMatches(). The plain
    // literals in the rows are read as UTF-8.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("anywhere in the text") << "dent" << "See the dentist" << true;
    QTest::newRow("letter case ignored") << "DENTIST" << "dentist" << true;
    QTest::newRow("accented letters by Unicode case") << "é" << "CAFÉ" << true;
    // These letters take two UTF-16 units and four UTF-8 bytes each, so folding one unit or one
    // byte at a time would miss the pair.
    QTest::newRow("letters beyond the basic plane") << "𐐨" << "𐐀" << true;
    QTest::newRow("single quote") << "O'Brien" << "Call O'Brien" << true;
    QTest::newRow("star alone matches everything") << "*" << "" << true;
    QTest::newRow("star spans a run") << "den*st" << "Dentist" << true;
    // "st" is found at 5 and ends the text at 7, which leaves nothing in which to look for "den".
    QTest::newRow("pieces keep their order") << "st*den" << "Dentist" << false;
    // "ab" uses up both letters, so the search for "b" starts at 2, the end of the text.
    QTest::newRow("pieces do not share letters") << "ab*b" << "ab" << false;
    // From here to the brackets come characters that are wildcards elsewhere: percent and
    // underscore in SQL's LIKE, question mark, hash and brackets in Visual Basic's Like. Only the
    // star is special in this search.
    QTest::newRow("percent is itself") << "50%" << "500 deposit" << false;
    QTest::newRow("percent found as itself") << "50%" << "pay 50% now" << true;
    QTest::newRow("underscore is itself") << "a_c" << "abc" << false;
    QTest::newRow("question mark is itself") << "?" << "x" << false;
    QTest::newRow("hash is itself") << "#" << "1" << false;
    QTest::newRow("brackets are themselves") << "[a]" << "a" << false;
    QTest::newRow("brackets found as themselves") << "[a]" << "x[a]" << true;
    QTest::newRow("double quote is itself") << "\"" << "'" << false;
    // The Kelvin sign folds to a plain k but takes three bytes in UTF-8 against one. An ASCII
    // pattern can therefore match a text beyond ASCII, and the other way round, with lengths that
    // differ.
    QTest::newRow("Kelvin sign finds k") << "\u212A" << "kilo" << true;
    QTest::newRow("k finds the Kelvin sign") << "K" << "5 \u212A" << true;
    QTest::newRow("long s finds S") << "\u017F" << "SOS" << true;
    // Full case folding would turn the sharp s into two letters. Here a letter folds to one
    // letter, so the two spellings stay apart.
    QTest::newRow("sharp s is not ss") << "ß" << "STRASSE" << false;
    // Both the final and the capital sigma fold to the ordinary small sigma.
    QTest::newRow("final sigma finds capital sigma") << "ς" << "ΣΟΦΙΑ" << true;
    // After "cafe" the search goes on at 4. The word at 5 starts with an accented letter, which is
    // not a plain e, so the match is the last word, at 12.
    QTest::newRow("ASCII pattern in a text beyond ASCII") << "cafe*eva" << "CAFE ÉVA et EVA" << true;
    // Case is ignored but accents are not.
    QTest::newRow("pattern beyond ASCII, text of ASCII") << "é" << "cafe" << false;
    QTest::newRow("a piece longer than the text") << "dentists" << "dentist" << false;
    // The piece starts at 3 and ends with the last of the 7 letters, which guards against stopping
    // one place too early.
    QTest::newRow("a piece at the very end") << "tist" << "Dentist" << true;
}

// The test on the file's bytes gives the answer of the test on the decoded text.
void SearchTest::patternMatches()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    // One pattern serves both calls, so a match must leave nothing behind in it that would change
    // the next.
    const search::TextPattern pattern(typed);
    QCOMPARE(pattern.matches(text), matches);
    QCOMPARE(pattern.matchesUtf8(text.toUtf8()), matches);
}

void SearchTest::boundsAndFlagsChooseTheCandidates_data()
{
    QTest::addColumn<std::optional<Date>>("from");
    QTest::addColumn<std::optional<Date>>("through");
    QTest::addColumn<bool>("openOnly");
    QTest::addColumn<QStringList>("found");
    // The rows need an empty bound of exactly the column's type. std::nullopt has a type of its
    // own, which Qt Test would refuse, and for the same reason the days below are wrapped in
    // std::optional.
    const std::optional<Date> none;
    // In time order, not in the order the test stores them, so mid(1) leaves out just the entry
    // before Day.
    const QStringList all{"Before", "First", "Struck", "Last", "Next year", "Years later"};
    QTest::newRow("no bound") << none << none << false << all;
    QTest::newRow("end only, inclusive") << none << std::optional(Day.addDays(2)) << false
                                         << QStringList{"Before", "First", "Struck", "Last"};
    QTest::newRow("start only, inclusive") << std::optional(Day) << none << false << all.mid(1);
    QTest::newRow("both, short range") << std::optional(Day) << std::optional(Day.addDays(2)) << false
                                       << QStringList{"First", "Struck", "Last"};
    // Thirteen months take in the entry 12 months on and leave out the one 60 months on.
    QTest::newRow("both, long range") << std::optional(Day) << std::optional(Day.addMonths(13)) << false
                                      << QStringList{"First", "Struck", "Last", "Next year"};
    QTest::newRow("not struck out only") << std::optional(Day) << std::optional(Day.addDays(2)) << true
                                         << QStringList{"First", "Last"};
    // Bounds the wrong way round give an empty list; they are not swapped.
    QTest::newRow("start after end") << std::optional(Day.addDays(2)) << std::optional(Day) << false << QStringList{};
}

void SearchTest::boundsAndFlagsChooseTheCandidates()
{
    QFETCH(std::optional<Date>, from);
    QFETCH(std::optional<Date>, through);
    QFETCH(bool, openOnly);
    QFETCH(QStringList, found);
    Fixture f;
    // The entries are stored out of order on purpose, so the expected order can only come from the
    // search. This one stands at 8:00 PM on the evening before Day, close to the start bound but
    // outside it.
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
    // Only the flag is cleared; the words "Old plans" stay in the row. The details search has to
    // pass over the item because of its flag, not because its text is missing.
    f.file.execute(QStringLiteral("UPDATE ToDo SET Details = 0 WHERE FormLocation = 1"));
    QCOMPARE(texts(f.find(SearchBox::ToDoDetails, QStringLiteral("plans"))), QStringList{"With details"});
    // Each search looks in its own field only: "plans" in the details of the first item does not
    // make it a hit here.
    QCOMPARE(texts(f.find(SearchBox::ToDoText, QStringLiteral("plans"))), QStringList{"Plans in the title"});
}

void SearchTest::hitsStopAt255InTimeOrder()
{
    Fixture f;
    // Months apart, so the search reads them through the index first and
    // then in the table's order.
    f.addManyAppointments(0, 20);
    // With the 200 entries above and the one below this makes 301, well past the limit of 255.
    f.addManyAppointments(100, 10);
    // Stored out of time order: the list still starts with the earliest.
    f.addAppointment(Day.addDays(-1), 20, QStringLiteral("Earliest"));
    const auto hits = f.find(SearchBox::AppointmentText, QStringLiteral("*"));
    QCOMPARE(int(hits.size()), 255);
    QCOMPARE(hits.front().Text, QStringLiteral("Earliest"));
    QCOMPARE(hits[1].Text, QStringLiteral("Entry 0 0"));
    // "Earliest" is at 0 and the 200 entries of the first block fill 1 to 200, so the second block
    // begins at 201. The last hit, at 254, is 53 further on: five full days of ten and then slot
    // 3, which is "Entry 105 3".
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
    // Pasted into an SQL statement, the first two would change its meaning, and under LIKE the
    // last two would match every title here. Taken as plain text, none of them occurs in a title.
    // The search for "*" at the end also shows that no row was deleted.
    for (const char* typed : {"x' OR '1'='1", "'); DELETE FROM Appointments; --", "%", "_"})
        QVERIFY2(f.find(SearchBox::AppointmentText, QString::fromUtf8(typed)).empty(), typed);
    f.addAppointment(Day, 2, QStringLiteral("CAFÉ WITH ÉVA"));
    QCOMPARE(texts(f.find(SearchBox::AppointmentText, QStringLiteral("o'brien"))), QStringList{"Call O'Brien"});
    QCOMPARE(texts(f.find(SearchBox::AppointmentText, QStringLiteral("é*éva"))), QStringList{"CAFÉ WITH ÉVA"});
    QCOMPARE(texts(f.find(SearchBox::AppointmentText, QStringLiteral("*"))),
             (QStringList{"Dentist", "Call O'Brien", "CAFÉ WITH ÉVA"}));
}

// Words with letters whose case folding goes beyond ASCII's, stored over six
// years in random order, searched with every box, bound and switch.
void SearchTest::searchesAgreeWithAPlainReadingOfASeededCalendar()
{
    const QStringList words{"Dentist", "café", "CAFÉ", "Straße", "STRASSE", "ΣΟΦΙΑ", "σοφίας", "\u212Aelvin",
                            "kilo", "O'Brien", "50%", "a_c", "plan", "PLANS", "𐐀𐐨", "SOS", "\u017Fun", "x"};
    // The fixed seed repeats the same calendar from run to run. The distributions and the shuffle
    // may differ between standard libraries, however, so no hit count is written down; the
    // expected lists are worked out from the rows themselves.
    std::mt19937 random(31);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    // Joins between one and `most` words, and the same word may come up more than once.
    const auto phrase = [&](int most) {
        QStringList chosen;
        for (int n = pick(1, most); n > 0; --n)
            chosen << words[pick(0, int(words.size()) - 1)];
        return chosen.join(QLatin1Char(' '));
    };
    std::vector<int> days;
    // The step is drawn anew each time and is at least 1, so no day appears twice and no slot is
    // filled twice.
    for (int day = 0; day < 6 * 365; day += pick(1, 6))
        days.push_back(day);
    // Stores the days out of order, so that the order in the table does not happen to be the order
    // in time.
    std::shuffle(days.begin(), days.end(), random);
    Fixture f;
    f.file.execute(QStringLiteral("BEGIN"));
    for (int day : days) {
        const Date date = Day.addDays(day);
        // Starts in one of slots 0 to 20 and moves on by 3 to 12, staying at 28 or below. About
        // four entries in ten get details, and about one in five is struck out.
        for (int slot = pick(0, 20); slot < 29; slot += pick(3, 12))
            f.addAppointment(date, slot, phrase(3), pick(0, 9) < 4 ? phrase(8) : QString(), pick(0, 4) == 0);
        // The limit is drawn again before each row, so row 0 is added three times in four, row 1
        // then half the time and row 2 a quarter of the time. Row 3 is never reached, as 3 is the
        // highest draw.
        for (int row = 0; row < pick(0, 3); ++row)
            f.addToDo(date, row, phrase(3), pick(0, 9) < 4 ? phrase(8) : QString(), pick(0, 3) == 0);
    }
    f.file.execute(QStringLiteral("COMMIT"));

    const std::optional<Date> none;
    // Open on both sides, on one side, and closed over 60, 230 and 1300 days. The lengths differ
    // because the search may read entries through the index or in the table's order, and both ways
    // must give the same hits.
    const std::vector<std::pair<std::optional<Date>, std::optional<Date>>> bounds{
        {none, none}, {Day.addDays(400), none}, {none, Day.addDays(700)}, {Day.addDays(30), Day.addDays(90)},
        {Day.addDays(100), Day.addDays(330)}, {Day.addDays(200), Day.addDays(1500)}};
    int searches = 0;
    // "quokka" occurs in none of the words, so empty results are compared too.
    for (const QString typed : {"*", "dent", "café", "CAFE", "ss", "ß", "σ", "k", "\u212A", "ſ", "o'b", "50%", "_",
                                "plan*s", "é*a", "𐐨", "quokka", "s*s*s"}) {
        for (SearchBox box : {SearchBox::AppointmentText, SearchBox::AppointmentDetails, SearchBox::ToDoText,
                              SearchBox::ToDoDetails}) {
            for (const auto& [from, through] : bounds) {
                for (bool openOnly : {false, true}) {
                    const SearchRequest request{box, typed, openOnly, from, through};
                    // The box decides which table is read, and the reference has to read the same
                    // one.
                    const QStringList expected = search::searchesAppointments(box)
                                                     ? referenceHits<store::Appointment>(f.file.db(), request)
                                                     : referenceHits<store::ToDoItem>(f.file.db(), request);
                    const QStringList found = hitNames(search::findHits(f.file.db(), request));
                    // A plain comparison of the lists would not say which of the many searches
                    // failed, so the message names the typed text, the box and both counts.
                    QVERIFY2(found == expected, qPrintable(QStringLiteral("%1 in box %2, %3 hits, expected %4")
                                                               .arg(typed).arg(int(box)).arg(found.size())
                                                               .arg(expected.size())));
                    ++searches;
                }
            }
        }
    }
    // Shows that no loop was left early or ran empty: 864 searches. The factors must follow when a
    // typed text, box or bound is added above.
    QCOMPARE(searches, 18 * 4 * 6 * 2);
}

void SearchTest::searchWindowStartsFromTheShownDay()
{
    Fixture f;
    frmSearch* window = f.openSearch();
    QCOMPARE(window->windowTitle(), QStringLiteral("Search Quillday"));
    QCOMPARE(window->dtpStartDate->date(), QDate(2001, 3, 7));
    // The range offered runs from the shown day to the same day of the next month.
    QCOMPARE(window->dtpEndDate->date(), QDate(2001, 4, 7));
    QCOMPARE(window->dtpStartDate->text(), QStringLiteral("Wednesday, March 7, 2001"));
    QCOMPARE(window->dtpEndDate->text(), QStringLiteral("Saturday, April 7, 2001"));
    // With these two boxes unchecked, both dates apply from the start.
    QVERIFY(!window->chkSearchEarliest->isChecked());
    QVERIFY(!window->chkSearchLatest->isChecked());
    QVERIFY(!window->chkNotCompleted->isChecked());
    // focusWidget() gives the window's own choice of focus even while the window is not active, so
    // there is no need to wait here.
    QCOMPARE(window->focusWidget(), window->txtApptText);
    QTest::keyClicks(window->txtApptText, QStringLiteral("x").repeated(30));
    // The box takes 25 characters and drops the rest of the 30 typed.
    QCOMPARE(window->txtApptText->text(), QStringLiteral("x").repeated(25));
}

void SearchTest::typingInOneBoxEmptiesTheOthers()
{
    Fixture f;
    frmSearch* window = f.openSearch();
    // Text set by the program does not empty the other boxes, so two boxes can hold text at the
    // same time.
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
    // Typing empties whichever box held text, here the one just pasted into.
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
    // The appointment details box comes before the To Do box. Although Enter is pressed in the To
    // Do box, and its text would find an item, the details box is searched and finds nothing.
    window->txtApptMemo->setText(QStringLiteral("nothing like it"));
    QTest::keyClick(window->txtToDoText, Qt::Key_Return);
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("None found"));
    // The kind of entry is recorded even when a search finds nothing; goOpensTheHitOfThisList()
    // builds on that.
    QVERIFY(vars().SearchHitsAreAppointments);

    window->txtApptMemo->clear();
    QTest::keyClick(window->txtToDoText, Qt::Key_Enter);
    QCOMPARE(found.size(), 1);
    // The signal carries the request first and the hits second.
    const auto request = found[0][0].value<SearchRequest>();
    QCOMPARE(request.box, SearchBox::ToDoText);
    QVERIFY(!vars().SearchHitsAreAppointments);
    // This is the index of the last hit, not the count, so one hit gives 0.
    QCOMPARE(vars().SearchHitLast, Byte(0));
    QCOMPARE(vars().SearchHitDates[0], Day);
    QVERIFY(!window->isVisible());
}

// Rows another tool stored before the year 100 or after 9999 are passed
// over by a search that has no bound on their side, and the user is told
// how many; a search within two dates has nothing to tell.
void SearchTest::entriesOnDaysNoCalendarHoldsAreCounted()
{
    Fixture f;
    // One row lies far beyond the last day of the calendar and one far before the first. They are
    // written with SQL because addAppointment() takes a Date, which is meant for days a calendar
    // holds.
    for (const char* day : {"1000000000000", "-700000"})
        f.file.execute(QStringLiteral("INSERT INTO Appointments (Date, Time, FormLocation, Text) VALUES (%1, 36965.25, 0, 'Odd')")
                           .arg(QLatin1String(day)));
    f.addAppointment(Day, 4, QStringLiteral("Dentist"));
    frmSearch* window = f.openSearch();
    QSignalSpy found(window, &frmSearch::found);
    QTest::keyClicks(window->txtApptText, QStringLiteral("*"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    // Both dates apply in this first search, so the two odd rows lie outside it and no message
    // appears.
    QCOMPARE(found.size(), 1);
    QVERIFY(f.services.dialogs.messages.empty());

    // The search before closed its window when it found something, so each round opens a new one.
    window = f.openSearch();
    test::click(window->chkSearchEarliest);
    QTest::keyClicks(window->txtApptText, QStringLiteral("*"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    // Only the start is open now. The early row falls on the open side and is counted; the late
    // one is past the end date and is not.
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].text,
             QStringLiteral("1 entry of this calendar is stored on a date outside the years 100 to 9999, "
                            "which no calendar holds; the search passed over it."));

    window = f.openSearch();
    // A spy watches a single window, so the new window needs its own.
    QSignalSpy foundOverEveryDate(window, &frmSearch::found);
    test::click(window->chkSearchEarliest);
    test::click(window->chkSearchLatest);
    QTest::keyClicks(window->txtApptText, QStringLiteral("*"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    // The messages add up over the whole test, so this is the second one, now counting both odd
    // rows.
    QCOMPARE(f.services.dialogs.messages.size(), 2u);
    QVERIFY(f.services.dialogs.messages[1].text.startsWith(QStringLiteral("2 entries of this calendar are stored on dates")));
    QCOMPARE(foundOverEveryDate.size(), 1);
    // The odd rows are counted for the message but never reach the list of hits, and the message
    // does not stop the search from delivering what it found.
    QCOMPARE(texts(foundOverEveryDate[0][1].value<std::vector<search::SearchHit>>()), QStringList{"Dentist"});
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

    // The calendar of this test is empty, so any text leads to "None found". The typed text must
    // stay in its box, ready to be changed.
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
    // Alt shortcuts reach only the active window, so without this wait the keys below could be
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(window->chkSearchEarliest->isChecked());
    // isHidden() asks about the picker itself and does not depend on whether the window around it
    // is on the screen.
    QVERIFY(window->dtpStartDate->isHidden());
    QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(window->dtpEndDate->isHidden());
    // The label works with the check box: a click on it takes the check away and brings the picker
    // back.
    test::click(window->Label1);
    QVERIFY(!window->chkSearchEarliest->isChecked());
    QVERIFY(!window->dtpStartDate->isHidden());
    test::click(window->Label2);
    QVERIFY(!window->dtpEndDate->isHidden());
}

// From the keyboard alone: Tab to a button, then Enter, as well as Space.
void SearchTest::enterPressesTheFocusedButton_data()
{
    // This is the button's object name, by which the test looks it up with findChild(); renaming a
    // button means changing the row.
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
    // Gives the button the focus in the way the Tab key would, so that Enter goes to it and not to
    // a text box.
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
    // Declared after the fixture and therefore destroyed before it, since the lambda uses the
    // fixture's database.
    search::SearchWindows windows([&f]() -> store::Database& { return f.file.db(); }, nullptr);
    windows.openSearch();
    frmSearch* window = openWindow<frmSearch>();
    QVERIFY(window);
    QTest::keyClicks(window->txtApptText, QStringLiteral("dentist"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    auto* results = openWindow<frmSearchResults>();
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Search Results: find  ' dentist '  in Appointment text"));
    // The second line has blanks where the first has its "y", which keeps the titles in one
    // column.
    QCOMPARE(test::listLines(results->List1), (QStringList{"03/07/01    02:30 PM    y    Dentist",
                                                 "03/08/01    06:00 AM          dentist again"}));
    // isVisibleTo() tells whether the label would show when its window does, so hiding the window
    // would not affect the answer.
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
    // With two hits nothing is selected in advance; with a single hit that line is, as the To Do
    // test shows.
    QVERIFY(results->List1->selectedItems().isEmpty());
    QCOMPARE(results->focusWidget(), results->List1);
}

void SearchTest::resultLinesForToDoItems()
{
    Fixture f;
    // Row 2 and the completed flag give the "03" and the "y" in the expected line.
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
    // An open bound is shown as a word, not as the date still held by its hidden picker.
    QCOMPARE(results->lblStartDate->text(), QStringLiteral("earliest"));
    QCOMPARE(results->lblEndDate->text(), QStringLiteral("latest"));
    // One hit is selected at once, so Go works straight away.
    QCOMPARE(results->List1->selectedItems().size(), 1);
}

void SearchTest::fullListShowsTheLimit()
{
    Fixture f;
    // Five more than the list can hold.
    f.addManyAppointments(0, 26);  // 260 entries
    search::SearchWindows windows([&f]() -> store::Database& { return f.file.db(); }, nullptr);
    windows.openSearch();
    frmSearch* window = openWindow<frmSearch>();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
    // A shortcut may take effect only once events are handled, so the test waits before it starts
    // the search.
    QTRY_VERIFY(window->chkSearchLatest->isChecked());
    QTest::keyClicks(window->txtApptText, QStringLiteral("*"));
    QTest::keyClick(window->txtApptText, Qt::Key_Return);
    auto* results = openWindow<frmSearchResults>();
    QCOMPARE(results->List1->count(), 255);
    QVERIFY(vars().SearchListFull);
    // The highest index a full list can have. With 255 hits the indexes run from 0 to 254 and fit
    // in a Byte.
    QCOMPARE(vars().SearchHitLast, Byte(254));
    QVERIFY(results->lblTooMany->isVisibleTo(results));
    QCOMPARE(results->lblTooMany->text(),
             QStringLiteral("List limit of 255 has been reached.  You may wish to re-try with a narrower date range."));
    // The count gives way to the message about the limit, since 255 would not be the number of
    // entries that match.
    QVERIFY(!results->lblNumber->isVisibleTo(results));
    QVERIFY(!results->lblItemsFound->isVisibleTo(results));
}

void SearchTest::goWithoutSelectionSaysSo()
{
    Fixture f;
    frmSearchResults results(nullptr);
    // The hits are made by hand, so no search or database takes part. Each gives its day, its
    // time, its row, its title and its flag; 6:00 and 7:00 AM belong to slots 0 and 2.
    results.showHits({SearchBox::AppointmentText, QStringLiteral("x"), false, Day, Day},
                     {{Day, Day.addHours(6), 0, QStringLiteral("x"), false}, {Day, Day.addHours(7), 2, QStringLiteral("x"), false}});
    QSignalSpy chosen(&results, &frmSearchResults::hitChosen);
    test::click(results.cmdGo);
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].text, QStringLiteral("Please click on an entry"));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Nothing selected"));
    QCOMPARE(chosen.size(), 0);
    // When Go is refused it must leave no jump waiting, or the day view could be sent to an entry
    // nobody chose.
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
    // The key has to arrive at the list itself, so the test waits until the list really has the
    // focus.
    QTRY_VERIFY(results.List1->hasFocus());
    QTest::keyClick(results.List1, Qt::Key_Return);
    QVERIFY(f.services.dialogs.messages.empty());
    QCOMPARE(chosen.size(), 1);
    // Nothing was clicked, yet Enter opens the first line and does not ask for a selection.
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

    // Starts a second search while the first results window stays open. It finds no To Do item, so
    // the shared variable now says To Do while the open list still holds appointments.
    test::click(main->dayView()->Command1);
    window = openWindow<frmSearch>();
    QTest::keyClicks(window->txtToDoText, QStringLiteral("nowhere"));
    QTest::keyClick(window->txtToDoText, Qt::Key_Return);
    QVERIFY(!vars().SearchHitsAreAppointments);

    int opened = -1;
    // Has to be in place before the double click, because it stands in for the user in the editor
    // that Go opens. A failed check inside leaves only the lambda, but `opened` then stays at -1
    // and the wait below fails as well.
    f.services.modal.handlers.push_back([&opened](QWidget& editor) {
        QCOMPARE(editor.objectName(), QStringLiteral("frmEditAppt"));
        opened = vars().SelectedRow;
    });
    const QRect second = results->List1->visualItemRect(results->List1->item(1));
    // A real double click begins with a single one, which selects the line. The item's rectangle
    // is in the viewport's coordinates, so the clicks go to the viewport and not to the list.
    QTest::mouseClick(results->List1->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(results->List1->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(vars().SearchJumpPending);
    QCOMPARE(vars().SearchHitChosen, Byte(1));
    QCOMPARE(vars().DisplayDate, Day.addDays(5));
    // The choice and the date are set at once, but the editor may open only after events are
    // handled, hence the wait. Row 6 is the slot of the second entry.
    QTRY_COMPARE(opened, 6);
    // The results window is put aside, not closed, so the user can come back to the list.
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
    // Once the results are up, the search window is no longer showing.
    QVERIFY(!openWindow<frmSearch>());

    // Escape does what Never Mind does: it closes the list and opens an empty search window.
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
    // The new search window must go first; otherwise the last check would find this one and not
    // show what close() does.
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
    // There is no show() here: showHits() has to bring the window up itself, or this wait fails.
    QVERIFY(QTest::qWaitForWindowActive(&results));
    QTest::keyClick(&results, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(f.services.printer.images.size(), 1u);
    // The picture is measured in device pixels. On a screen with a ratio of 2, a window of 400 by
    // 300 gives a picture of 800 by 600.
    QCOMPARE(f.services.printer.images[0].size(), results.size() * results.devicePixelRatio());
    QVERIFY(f.services.dialogs.messages.empty());
    // Set only after the first print has succeeded, so the same window shows both outcomes and the
    // one message comes from the second.
    f.services.printer.failNextDocument = true;
    test::click(results.cmdPrintMe);
    QCOMPARE(f.services.dialogs.messages.size(), 1u);
    QCOMPARE(f.services.dialogs.messages[0].text, QStringLiteral("The form can't be printed"));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Unable"));
}

// Supplies main() with a QApplication, which the widgets need. The generated code is included
// after it because Q_OBJECT stands in a source file, and that code needs the full class above it.
QTEST_MAIN(SearchTest)
#include "tst_search.moc"
