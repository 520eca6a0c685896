// The help pages the blank template ships: each prints within the line
// width and on a sheet of its own, and the keyboard pages name exactly the
// access keys and shortcuts the windows have.
#include "calendar/frmMonth.h"
#include "calendar/frmSpecialDays.h"
#include "calendar/frmWeekAtaGlance.h"
#include "calendar/frmYear.h"
#include "dayview/frmDisplayDay.h"
#include "editing/EditorOpening.h"
#include "editing/frmMontha.h"
#include "editing/frmNewStartTime.h"
#include "help/frmHelp.h"
#include "maintenance/frmArchive.h"
#include "maintenance/frmFile.h"
#include "platform/Services.h"
#include "platform/qt/QtPrinter.h"
#include "printing/PrintLayout.h"
#include "printing/frmPrint.h"
#include "printing/frmPrintRange.h"
#include "reminders/frmReminder.h"
#include "reminders/frmReturnToToday.h"
#include "reminders/frmSnoozeReminder.h"
#include "search/SearchWindows.h"
#include "search/frmSearchResults.h"
#include "shared/ProgramVariables.h"
#include "startup/frmDBNotFound.h"
#include "store/Queries.h"
#include "store/Recordset.h"
#include "support/DayFixture.h"
#include "support/PdfLayout.h"
#include "support/WidgetChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <map>

using namespace qd;
using help::frmHelp;

namespace {

// A Monday, so the range up to Day.addDays(6) used further down ends on a Sunday.
const Date Day = Date::fromYmd(2026, 12, 14);

// Reads the pages with the program's own query, in the order the help window numbers them. The
// rows come back by value and do not depend on the recordset afterwards.
std::vector<store::HelpPage> shippedPages(store::Database& db)
{
    return store::Recordset<store::HelpPage>(db, store::queries::helpPages()).rows();
}

// The access key of a caption ("pre&v day" has v), or none.
std::optional<QChar> accessKey(const QString& caption)
{
    // The ampersand must be neither preceded nor followed by another, because a doubled one stands
    // for a literal ampersand. In "Save && e&xit" the pair is passed over and x is found.
    static const QRegularExpression marked(QStringLiteral("(?:^|[^&])&([^&])"));
    const QRegularExpressionMatch match = marked.match(caption);
    if (!match.hasMatch())
        return std::nullopt;
    // Upper case, as the keyboard pages write their keys: "pre&v day" gives V.
    return match.captured(1).front().toUpper();
}

// Every key a window answers to, as the keyboard pages write it: Alt and
// the access letter of each caption of its buttons, check boxes, frames and
// labels with a buddy, and the key of each of its keyboard shortcuts ("Alt+H",
// "Ctrl+Q", "F1"). Esc is left out: most windows take it through their
// cancel button, which has no shortcut to read.
QSet<QString> windowKeys(const QWidget& window)
{
    // Captions are gathered from the whole window, nested and hidden controls included, since
    // findChildren looks at neither depth nor visibility. Two captions sharing a letter give one
    // entry in the set.
    QStringList captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        captions << frame->title();
    // Without a buddy a label has no access key, so an ampersand in its text means nothing here.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy())
            captions << label->text();
    QSet<QString> keys;
    for (const QString& caption : captions)
        if (const std::optional<QChar> key = accessKey(caption))
            keys.insert(QStringLiteral("Alt+") + *key);
    // The first key of the sequence decides whether it is Esc. PortableText spells the rest the
    // same on each platform and in each language, which the comparison with the pages relies on.
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (shortcut->key()[0].key() != Qt::Key_Escape)
            keys.insert(shortcut->key().toString(QKeySequence::PortableText));
    return keys;
}

// Each window block of the keyboard pages by its heading line: the keys of
// its "Alt+X  what it does", "Ctrl+X  ..." and "F1  ..." lines.
std::map<QString, QSet<QString>> documentedKeys(const std::vector<store::HelpPage>& pages)
{
    // A key line is one key, exactly two spaces, then text. "Alt+H  Help" gives Alt+H, while
    // "Alt+H opens help" with its single space is ordinary prose. Combinations such as
    // Ctrl+Shift+X do not match, so a window using one could not be documented without widening
    // this pattern.
    static const QRegularExpression keyLine(QStringLiteral("^((?:Alt|Ctrl)\\+[A-Z0-9]|F[0-9]{1,2})  \\S"));
    std::map<QString, QSet<QString>> blocks;
    for (const store::HelpPage& page : pages) {
        // Other pages may mention keys in passing and must not add to the blocks.
        if (!page.Title.startsWith(u"Keyboard"))
            continue;
        // Starts empty on each page, so a block cannot run on into the next page. The same heading
        // on two pages adds to one entry.
        QString heading;
        // Page text is stored with a carriage return and line feed; splitting on the line feed
        // alone would leave a stray character on each heading.
        for (const QString& line : page.Text.split(QStringLiteral("\r\n"))) {
            // An empty line ends the block, and the next line with text becomes a new heading.
            if (line.isEmpty()) {
                heading.clear();
                continue;
            }
            if (heading.isEmpty()) {
                heading = line;
                // Creates the entry even if no key line follows, so a window without keys counts
                // as documented with an empty set rather than as missing.
                blocks[heading];
            } else if (const QRegularExpressionMatch match = keyLine.match(line); match.hasMatch()) {
                blocks[heading].insert(match.captured(1));
            }
        }
    }
    return blocks;
}

// A QSet has no fixed order. Sorting makes equal sets give equal text, and a failed comparison
// then shows both lists in full.
QString keyList(const QSet<QString>& keys)
{
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort();
    return sorted.join(u' ');
}

// Shows a window as the program does and hands it to `inspect`; modal
// windows are closed by the scripted modal runner afterwards.
using Inspect = std::function<void(QWidget&)>;
using Opener = std::function<void(test::DayFixture&, const Inspect&)>;

// Queues `inspect` before `show` starts the modal window, as it is called while that window runs.
// A queue that is not empty afterwards means that no modal window came up.
void inspectModal(test::DayFixture& f, const Inspect& inspect, const std::function<void()>& show)
{
    f.services.modal.handlers.push_back(inspect);
    show();
    QVERIFY(f.services.modal.handlers.empty());
}

// The view lives until `use` returns, so windows opened on it must be finished with inside the
// callback.
void inspectDayView(test::DayFixture& f, const std::function<void(dayview::frmDisplayDay&)>& use)
{
    std::unique_ptr<dayview::frmDisplayDay> view = f.dayView();
    view->show();
    use(*view);
}

}  // namespace

// Lets a test data column carry an Opener. It must stand outside any namespace and before the
// first addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(Opener)

class tst_HelpPages : public QObject {
    Q_OBJECT

private slots:
    void everyPagePrintsWithinTheLineWidth();
    void printAllGivesOneSheetPerPageTitleFirst();
    void crossReferencesNameExistingPages();
    void keyboardPagesNameEachWindowsAccessKeys_data();
    void keyboardPagesNameEachWindowsAccessKeys();
};

// Checks the width twice: the words as stored, since wrapping cannot mend one that is too long,
// and then the lines that really reach the printer.
void tst_HelpPages::everyPagePrintsWithinTheLineWidth()
{
    test::TestServices services;
    test::TestDatabase file;
    const std::vector<store::HelpPage> pages = shippedPages(file.db());
    // Guards against a template with few or no pages, for which the loops below would pass without
    // checking much.
    QVERIFY(pages.size() >= 16);
    for (const store::HelpPage& page : pages) {
        QVERIFY(!page.Title.isEmpty());
        // A word wider than a line would be cut in the middle of the word.
        for (const QString& word : QString(page.Text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).split(u' '))
            QVERIFY2(word.size() <= printing::WrappedLineWidth, qPrintable(page.Title + QStringLiteral(": ") + word));
    }

    frmHelp* help = frmHelp::open(file.db(), nullptr);
    QVERIFY(help);
    test::click(help->cmdPrintAll);
    // Closed before the lines are checked, so a failure cannot leave the window open. The recorded
    // texts stay with the printer.
    help->close();
    for (const test::PrintedText& text : services.printer.texts)
        QVERIFY2(text.text.size() <= printing::WrappedLineWidth, qPrintable(text.text));
}

void tst_HelpPages::printAllGivesOneSheetPerPageTitleFirst()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("A printer is installed: documents would go to it, not to a PDF file.");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "poppler-utils is needed");
    test::TestServices services;
    test::TestDatabase file;
    const QString folder = file.folder() + QStringLiteral("/Quillday prints");
    // The folder is captured by reference and must outlive the printer, hence its declaration
    // above.
    platform::QtPrinter pdfPrinter(services.dialogs, services.clock, [&] { return folder; });
    // Starts from the services already installed by TestServices and replaces the printer alone,
    // so dialogs and clock remain the test's.
    platform::Services withPdf = platform::services();
    withPdf.printer = &pdfPrinter;
    platform::install(withPdf);

    frmHelp* help = frmHelp::open(file.db(), nullptr);
    QVERIFY(help);
    test::click(help->cmdPrintAll);
    help->close();
    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("*.pdf")});
    // All pages belong to one document, so there must be a single PDF file.
    QCOMPARE(pdfs.size(), 1);

    const QList<QStringList> sheets = test::readPdfPageLines(QDir(folder).filePath(pdfs[0]));
    const std::vector<store::HelpPage> pages = shippedPages(file.db());
    // Compared before the loop, so that a surplus sheet cannot index past the last page.
    QCOMPARE(sheets.size(), qsizetype(pages.size()));
    // value(0) gives an empty string for a sheet without text, which then fails the comparison
    // instead of reading past the list.
    for (qsizetype i = 0; i < sheets.size(); ++i)
        QCOMPARE(sheets[i].value(0), pages[std::size_t(i)].Title);
}

// A page sends the reader on with see "Title"; a renamed page must not leave
// such a pointer behind.
void tst_HelpPages::crossReferencesNameExistingPages()
{
    test::TestServices services;
    test::TestDatabase file;
    const std::vector<store::HelpPage> pages = shippedPages(file.db());
    QStringList titles;
    for (const store::HelpPage& page : pages)
        titles << page.Title;
    // Matches see "Title", See "Title" and the page "Title", and captures what stands between the
    // quotes. The title must agree exactly, capitals included, and one broken over two lines would
    // not be found.
    static const QRegularExpression reference(QStringLiteral("(?:[Ss]ee|the page) \"([^\"]+)\""));
    int references = 0;
    for (const store::HelpPage& page : pages) {
        for (const QRegularExpressionMatch& match : reference.globalMatch(page.Text)) {
            ++references;
            QVERIFY2(titles.contains(match.captured(1)), qPrintable(page.Title + QStringLiteral(": ") + match.captured(0)));
        }
    }
    // If the wording of the pages changed so that the pattern no longer matched, the loop would
    // check nothing; this makes that a failure.
    QVERIFY(references > 0);
}

void tst_HelpPages::keyboardPagesNameEachWindowsAccessKeys_data()
{
    // One row per window: its block heading on the keyboard pages, and how
    // the program shows it.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<Opener>("open");
    // The heading is both the name of the test row and the key looked up in documentedKeys, so it
    // must equal the heading line on the page letter for letter.
    const auto row = [](const char* heading, Opener open) { QTest::newRow(heading) << QString::fromUtf8(heading) << open; };

    row("Day view", [](test::DayFixture& f, const Inspect& inspect) {
        inspectDayView(f, [&](dayview::frmDisplayDay& view) { inspect(view); });
    });
    // Nested, because the editor works on the day view: the view has to outlive the modal editor.
    row("Appointment editor", [](test::DayFixture& f, const Inspect& inspect) {
        inspectDayView(f, [&](dayview::frmDisplayDay& view) {
            inspectModal(f, inspect, [&] { editing::openAppointmentEditor(view, 6, &view); });
        });
    });
    row("Select new appointment time", [](test::DayFixture& f, const Inspect& inspect) {
        inspectModal(f, inspect, [] { editing::frmNewStartTime::pick(nullptr, {QStringLiteral("6:00a")}, 0, Day); });
    });
    row("To-do editor", [](test::DayFixture& f, const Inspect& inspect) {
        inspectDayView(f, [&](dayview::frmDisplayDay& view) {
            inspectModal(f, inspect, [&] { editing::openToDoEditor(view, 0, &view); });
        });
    });
    row("Copy picker", [](test::DayFixture& f, const Inspect& inspect) {
        // The month is passed through the shared variables, not as an argument, so it is set
        // before the picker is built.
        vars().MonthViewMonth = Date::fromYmd(2026, 12, 1);
        editing::CopyStrip strip;
        strip.date = Date::fromYmd(2026, 12, 14);
        editing::frmMontha picker(f.file.db(), strip, false);
        inspect(picker);
    });
    row("Quillday reminder", [](test::DayFixture& f, const Inspect& inspect) {
        inspectModal(f, inspect, [] { reminders::frmReminder::remind(QStringLiteral("9:00a appointment: ")); });
    });
    row("Quillday Snooze Reminder", [](test::DayFixture& f, const Inspect& inspect) {
        inspectModal(f, inspect, [] { reminders::frmSnoozeReminder::remind(); });
    });
    row("Return to TODAY?", [](test::DayFixture& f, const Inspect& inspect) {
        inspectModal(f, inspect, [] { reminders::frmReturnToToday::ask(); });
    });
    row("Database not found", [](test::DayFixture& f, const Inspect& inspect) {
        inspectModal(f, inspect, [] { startup::frmDBNotFound::ask(nullptr, false); });
    });
    row("Help", [](test::DayFixture& f, const Inspect& inspect) {
        // Not modal, so there is no handler to queue: the window is inspected directly and closed
        // by hand.
        frmHelp* help = frmHelp::open(f.file.db(), nullptr);
        inspect(*help);
        help->close();
    });
    row("Quillday Help Index", [](test::DayFixture& f, const Inspect& inspect) {
        frmHelp* help = frmHelp::open(f.file.db(), nullptr);
        // The index is reached through the help window's own button, so that window stays open
        // until the index is done.
        inspectModal(f, inspect, [&] { help->cmdHelpIndex->click(); });
        help->close();
    });
    row("Month view", [](test::DayFixture& f, const Inspect& inspect) {
        vars().MonthViewMonth = Date::fromYmd(2026, 12, 1);
        // The callback refers to the fixture, so the window must not outlive it; the same holds
        // for the other windows given one.
        calendar::frmMonth* month = calendar::frmMonth::open([&f] { return &f.file.db(); });
        inspect(*month);
        month->close();
    });
    row("Year view", [](test::DayFixture& f, const Inspect& inspect) {
        vars().YearViewYear = 2026;
        calendar::frmYear* year = calendar::frmYear::open([&f] { return &f.file.db(); });
        inspect(*year);
        year->close();
    });
    row("Week at a glance", [](test::DayFixture& f, const Inspect& inspect) {
        QWidget owner;
        calendar::frmWeekAtaGlance* week = calendar::frmWeekAtaGlance::open(&owner, Day, [&f] { return &f.file.db(); });
        QVERIFY(week);
        inspect(*week);
        week->close();
    });
    row("Search Quillday", [](test::DayFixture& f, const Inspect& inspect) {
        QWidget owner;
        auto* windows = new search::SearchWindows([&f]() -> store::Database& { return f.file.db(); }, &owner);
        windows->openSearch();
        // openSearch hands nothing back here, so the window is looked up among the owner's
        // children and goes when the owner does.
        auto* search = owner.findChild<search::frmSearch*>();
        QVERIFY(search);
        inspect(*search);
    });
    row("Search results", [](test::DayFixture&, const Inspect& inspect) {
        auto* results = new search::frmSearchResults(nullptr);
        // One invented hit fills the window, so no search has to be run.
        results->showHits({search::SearchBox::AppointmentText, QStringLiteral("x"), false, Day, Day},
                          {{Day, Day.addHours(6), 0, QStringLiteral("x"), false}});
        inspect(*results);
        results->close();
    });
    row("Print", [](test::DayFixture& f, const Inspect& inspect) {
        inspectModal(f, inspect, [] { printing::frmPrint::choose(nullptr); });
    });
    row("Print Range", [](test::DayFixture& f, const Inspect& inspect) {
        printing::frmPrintRange* range = printing::frmPrintRange::open(
            nullptr, {[&f]() -> store::Database& { return f.file.db(); }, [] { return QStringLiteral("Pat Smith"); }},
            Day, Day.addDays(6));
        inspect(*range);
        range->close();
    });
    row("File Operations", [](test::DayFixture& f, const Inspect& inspect) {
        inspectDayView(f, [&](dayview::frmDisplayDay& view) {
            // The reminder switch is captioned once the window has read the settings.
            const Inspect once = [&](QWidget& window) {
                // The cast holds because this row shows nothing but frmFile. If the timer does not
                // stop in time, the check returns before `inspect`, and the row fails.
                QTRY_VERIFY(!static_cast<maintenance::frmFile&>(window).Timer1->isActive());
                inspect(window);
            };
            auto* window = new maintenance::frmFile(f.settings, [&f]() -> store::Database& { return f.file.db(); }, &view);
            inspectModal(f, once, [&] { platform::showModal(*window); });
        });
    });
    row("Special Days", [](test::DayFixture& f, const Inspect& inspect) {
        QWidget owner;
        calendar::frmSpecialDays* editor = calendar::frmSpecialDays::open(&owner, [&f] { return &f.file.db(); });
        QVERIFY(editor);
        inspect(*editor);
        editor->close();
    });
    row("Archive and Delete", [](test::DayFixture& f, const Inspect& inspect) {
        // Queued beforehand, as the file dialog is answered from this list while archive() runs.
        f.services.fileDialogs.choices.push_back(f.file.folder() + QStringLiteral("/Old.mdb"));
        inspectModal(f, inspect, [&] {
            maintenance::frmArchive::archive([&f]() -> store::Database& { return f.file.db(); }, nullptr);
        });
        // One recorded save dialog shows that the name was asked for once and the queued choice
        // was used.
        QCOMPARE(f.services.fileDialogs.saved.size(), 1u);
    });
}

// Runs one row: reads the documented keys from a fresh calendar, lets the row's opener show its
// window, and compares the two key sets inside the callback.
void tst_HelpPages::keyboardPagesNameEachWindowsAccessKeys()
{
    QFETCH(QString, heading);
    QFETCH(Opener, open);
    test::DayFixture f(Day, Day.addHours(9));
    const std::map<QString, QSet<QString>> documented = documentedKeys(shippedPages(f.file.db()));
    // Must come before at(), which throws for an unknown heading.
    QVERIFY2(documented.contains(heading), qPrintable(heading + QStringLiteral(" has no block on the keyboard pages")));

    // An opener that never reached its callback would compare nothing; the flag turns that into a
    // failure.
    bool opened = false;
    open(f, [&](QWidget& window) {
        opened = true;
        // Works both ways: a key the page leaves out and a key the window no longer has both fail.
        QCOMPARE(keyList(documented.at(heading)), keyList(windowKeys(window)));
    });
    QVERIFY(opened);
    // Deletes the closed windows while the fixture still exists, since several of them hold
    // callbacks into it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(tst_HelpPages)
#include "tst_helppages.moc"
