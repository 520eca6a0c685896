// The help window and its index over a calendar with pages of the test's
// own: paging and its ends, the index and its ways out, printing one page or
// all of them, an empty help table, and pages kept after the file is gone.
#include "help/frmHelp.h"
#include "shared/ProgramVariables.h"
#include "startup/mdiStart.h"
#include "support/DayFixture.h"
#include "support/TestDatabase.h"
#include "support/TestServices.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace qd;
using help::frmHelp;
using test::atZone;

namespace {

// Finds a descendant by object name and type. A missing control ends the whole run through qFatal,
// so callers use the result without a null check.
template <class Widget = QWidget>
Widget* control(const QWidget& window, const QString& name)
{
    auto* found = window.findChild<Widget*>(name);
    if (!found)
        qFatal("%s has no control %s", qPrintable(window.objectName()), qPrintable(name));
    return found;
}

// Goes through control(), so a renamed button stops the run with its name instead of leaving a
// click that does nothing.
void click(const QWidget& window, const char* button)
{
    test::click(control<QPushButton>(window, QLatin1String(button)));
}

// The press and release before the double click, as a person's double click
// gives them.
void doubleClick(QListWidget* list, QListWidgetItem* item)
{
    // Scroll first: visualItemRect gives viewport coordinates, and for a row out of view the
    // centre would lie outside the visible area and the clicks would miss it.
    list->scrollToItem(item);
    const QPoint centre = list->visualItemRect(item).center();
    // The clicks go to the viewport, not the list, because that is the widget the rectangle is
    // measured in.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

QString counter(const frmHelp& help) { return help.lblCounter->text(); }

// Holds the services and the calendar file for one test and the help window opened on them. The
// destructor body runs before the members are destroyed, so the window goes while the services and
// the file still exist.
struct Fixture {
    test::TestServices services;
    test::TestDatabase file;

    // The calendar's help table holds `count` pages "Page 1" .. "Page n".
    explicit Fixture(int count)
    {
        // The test calendar comes with help pages of its own, so they are removed first. With a
        // count of 0 the loop adds nothing and the table stays empty, ready for tests that insert
        // their own rows.
        file.execute(QStringLiteral("DELETE FROM Help"));
        for (int k = 1; k <= count; ++k)
            file.execute(QStringLiteral("INSERT INTO Help (Title, Text) VALUES ('Page %1', 'Body of page %1')").arg(k));
    }

    ~Fixture()
    {
        // Null when no window was opened, or when it has been deleted since.
        if (help)
            help->close();
        // Deferred deletes otherwise wait for an event loop. Running them here keeps a closed help
        // window from living on into the next test, whose frmHelp::open could meet it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the window without an owner and keeps it in `help` for the destructor. A null result
    // is fatal, so a test that expects opening to fail must call frmHelp::open itself.
    frmHelp& open()
    {
        help = frmHelp::open(file.db(), nullptr);
        if (!help)
            qFatal("the help window did not open");
        return *help;
    }

    // Clicks Next page - 1 times from page 1: for page 5 the loop runs with k = 1 to 4. The table
    // must hold at least that many pages, since Next stays put on the last one.
    frmHelp& openOnPage(int page)
    {
        frmHelp& window = open();
        for (int k = 1; k < page; ++k)
            click(window, "cmdMoveNext");
        return window;
    }

    // Opens the index from the help window and works it with `handler`.
    void useIndex(frmHelp& window, std::function<void(QWidget&)> handler)
    {
        // The handler must be queued before the click, because the modal index runs, and the
        // handler with it, before click() returns.
        services.modal.handlers.push_back(std::move(handler));
        click(window, "cmdHelpIndex");
        // An emptied queue proves that the index did open. On failure this leaves just the helper;
        // the test is marked as failed but goes on.
        QVERIFY(services.modal.handlers.empty());
    }

    // Turns null by itself when the window is deleted, so a test may close the window without
    // telling the fixture.
    QPointer<frmHelp> help;
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after.
class tst_HelpBrowser : public QObject {
    Q_OBJECT

private slots:
    void opensOnPageOneInStoredOrder();
    void paging_data();
    void paging();
    void indexChoice_data();
    void indexChoice();
    void indexWithNothingSelectedStaysOpen();
    void printedPageHasTitleThenBodyInLabelZone();
    void printAllPutsEachPageOnItsOwnSheetAndEndsOnPageOne();
    void failedPrintIsReported_data();
    void failedPrintIsReported();
    void emptyHelpTableShowsAnEmptyPage();
    void pagesStayAfterTheFileIsGone();
    void unreadableHelpTableIsReported();
    void openingAgainBringsTheOpenWindowForward();
    void altHOnTheDayViewOpensHelp();
};

void tst_HelpBrowser::opensOnPageOneInStoredOrder()
{
    Fixture f(0);
    // Stored order, not title order, numbers the pages.
    f.file.execute(QStringLiteral("INSERT INTO Help (Title, Text) VALUES ('Zebra', 'First line' || char(13, 10) || "
                                  "'Second line')"));
    // Apple sorts before Zebra but is stored second, so a window that ordered by title would fail
    // the checks below.
    f.file.execute(QStringLiteral("INSERT INTO Help (Title, Text) VALUES ('Apple', 'Other')"));
    frmHelp& help = f.open();

    QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
    QCOMPARE(help.lblTitle->text(), QStringLiteral("Zebra"));
    // The stored line break is a carriage return and a line feed; the text box hands it back as a
    // single newline.
    QCOMPARE(help.txtText->toPlainText(), QStringLiteral("First line\nSecond line"));
    QVERIFY(help.txtText->isReadOnly());
    QCOMPARE(counter(help), QStringLiteral("1 of 2"));
    click(help, "cmdMoveNext");
    QCOMPARE(help.lblTitle->text(), QStringLiteral("Apple"));
    QCOMPARE(counter(help), QStringLiteral("2 of 2"));
}

// The rows assume the four pages that paging() creates, so 4 is the last page. The rows that stay
// put cover both ends, where paging must neither wrap round nor run past.
void tst_HelpBrowser::paging_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<QString>("action");  // a button's name, or a key: "Alt+X", "Enter"
    QTest::addColumn<int>("expectedPage");
    QTest::newRow("next on the last page stays") << 4 << "cmdMoveNext" << 4;
    QTest::newRow("previous on page 1 stays") << 1 << "cmdMovePrevious" << 1;
    QTest::newRow("next") << 2 << "cmdMoveNext" << 3;
    QTest::newRow("previous") << 3 << "cmdMovePrevious" << 2;
    QTest::newRow("first") << 3 << "cmdMoveFirst" << 1;
    QTest::newRow("last") << 2 << "cmdMoveLast" << 4;
    QTest::newRow("Alt+F first") << 3 << "Alt+F" << 1;
    QTest::newRow("Alt+V previous") << 3 << "Alt+V" << 2;
    QTest::newRow("Alt+X next") << 1 << "Alt+X" << 2;
    QTest::newRow("Alt+X on the last page stays") << 4 << "Alt+X" << 4;
    QTest::newRow("Alt+L last") << 1 << "Alt+L" << 4;
    QTest::newRow("Enter in the text pages forward") << 1 << "Enter" << 2;
}

void tst_HelpBrowser::paging()
{
    QFETCH(int, startPage);
    QFETCH(QString, action);
    QFETCH(int, expectedPage);
    Fixture f(4);
    frmHelp& help = f.openOnPage(startPage);
    // Checks the starting point first, or a row that expects no movement could pass from the wrong
    // page.
    QCOMPARE(counter(help), QStringLiteral("%1 of 4").arg(startPage));

    if (action == u"Enter") {
        // Sent to the text box itself, since this row is about Enter while the text has the
        // keyboard.
        QTest::keyClick(help.txtText, Qt::Key_Return);
    } else if (action.startsWith(u"Alt+")) {
        // Qt matches shortcuts against the active window, and activation comes later than the
        // request, so the key must wait for it.
        help.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        // QKeySequence parses "Alt+X"; key() takes out the bare X, and Alt is passed separately as
        // the modifier.
        QTest::keyClick(&help, QKeySequence(action)[0].key(), Qt::AltModifier);
    } else {
        click(help, qPrintable(action));
    }
    QCOMPARE(counter(help), QStringLiteral("%1 of 4").arg(expectedPage));
    // Title and body are checked beside the counter, so that one of them lagging a page behind is
    // noticed.
    QCOMPARE(help.lblTitle->text(), QStringLiteral("Page %1").arg(expectedPage));
    QCOMPARE(help.txtText->toPlainText(), QStringLiteral("Body of page %1").arg(expectedPage));
}

// Rows count from 0 and pages from 1, so picking row 2 and going there gives page 3. In the Never
// Mind row the same pick must be dropped, and the window goes to page 1.
void tst_HelpBrowser::indexChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("pickedRow");  // -1: none
    QTest::addColumn<int>("expectedPage");
    QTest::newRow("Never Mind from page 5 goes to page 1") << "cmdNeverMind" << 2 << 1;
    QTest::newRow("Esc goes to page 1") << "Esc" << -1 << 1;
    QTest::newRow("close box goes to page 1") << "close" << -1 << 1;
    QTest::newRow("Go To Selected Help Topic") << "cmdGo" << 2 << 3;
    QTest::newRow("double click on a topic") << "double click" << 5 << 6;
    QTest::newRow("Enter on a topic") << "Enter" << 4 << 5;
    // Nothing is picked here, so Enter acts on the line the index selected by itself, row 0, which
    // is page 1.
    QTest::newRow("Enter at once on the first topic") << "Enter" << -1 << 1;
}

void tst_HelpBrowser::indexChoice()
{
    QFETCH(QString, how);
    QFETCH(int, pickedRow);
    QFETCH(int, expectedPage);
    Fixture f(6);
    // Starting on page 5 makes a return to page 1 a visible move.
    frmHelp& help = f.openOnPage(5);
    // A leftover from an earlier choice. The handler expects 0, so opening the index must clear
    // it; otherwise leaving without a choice could jump to an old topic.
    vars().HelpTopicPosition = 4;

    // Runs inside useIndex, so the captured locals are still alive. A failed check in here returns
    // from the handler alone.
    f.useIndex(help, [&](QWidget& index) {
        QCOMPARE(index.objectName(), QStringLiteral("frmHelpIndex"));
        QCOMPARE(index.windowTitle(), QStringLiteral("Quillday Help Index"));
        QCOMPARE(vars().HelpTopicPosition, Integer(0));
        auto* list = control<QListWidget>(index, QStringLiteral("List1"));
        QCOMPARE(list->count(), 6);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(list->item(k)->text(), QStringLiteral("Page %1").arg(k + 1));
        // The list has the keyboard and its current (first) line is selected,
        // so Enter chooses it at once.
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->selectedItems(), QList{list->item(0)});
        // With -1 the selection the index made for itself is left as it is.
        if (pickedRow >= 0)
            list->setCurrentRow(pickedRow);

        // A value that is none of the four actions is taken as a button name, here cmdGo or
        // cmdNeverMind.
        if (how == u"Esc")
            QTest::keyClick(list, Qt::Key_Escape);
        else if (how == u"close")
            index.close();
        else if (how == u"Enter")
            QTest::keyClick(list, Qt::Key_Return);
        else if (how == u"double click")
            doubleClick(list, list->item(pickedRow));
        else
            click(index, qPrintable(how));
        // Each way out must have hidden the index by the time its key or click has been handled.
        QVERIFY(!index.isVisible());
    });
    QCOMPARE(counter(help), QStringLiteral("%1 of 6").arg(expectedPage));
    QCOMPARE(help.lblTitle->text(), QStringLiteral("Page %1").arg(expectedPage));
    QVERIFY(f.services.dialogs.messages.empty());
}

void tst_HelpBrowser::indexWithNothingSelectedStaysOpen()
{
    Fixture f(3);
    frmHelp& help = f.openOnPage(2);
    f.useIndex(help, [&](QWidget& index) {
        // Clicked at once, without the wait for focus that indexChoice has. There the first line
        // is selected once the list has the keyboard, so waiting here would give cmdGo a topic to
        // go to.
        click(index, "cmdGo");
        QVERIFY(index.isVisible());
        QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(f.services.dialogs.messages[0].text, QStringLiteral("Please click on a topic"));
        QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Nothing selected"));
        QCOMPARE(f.services.dialogs.messages[0].buttons, platform::Buttons::OK);
        // cmdGo left the index open, so the handler closes it by another way, which also takes the
        // help window from page 2 to page 1.
        click(index, "cmdNeverMind");
    });
    QCOMPARE(counter(help), QStringLiteral("1 of 3"));
}

void tst_HelpBrowser::printedPageHasTitleThenBodyInLabelZone()
{
    Fixture f(0);
    // Two line breaks in a row put an empty line between the paragraphs, which must survive in
    // print.
    f.file.execute(QStringLiteral("INSERT INTO Help (Title, Text) VALUES ('Paging', 'One paragraph.' || "
                                  "char(13, 10, 13, 10) || 'Another paragraph.')"));
    frmHelp& help = f.open();
    click(help, "cmdPrintPage");

    const test::RecordingPrinter& printer = f.services.printer;
    QCOMPARE(printer.documentsEnded, 1);
    // Breaks are counted between sheets, so a single sheet has none.
    QCOMPARE(printer.pageBreaks, 0);
    // Four empty lines, the title, an empty line, then the body with its own empty line kept: nine
    // lines in all.
    const QStringList expected{{}, {}, {}, {}, atZone(2, QStringLiteral("Paging")), {},
                               atZone(2, QStringLiteral("One paragraph.")), {},
                               atZone(2, QStringLiteral("Another paragraph."))};
    QCOMPARE(printer.lines(), expected);
    // The lines compared above carry no font size, so the title's 12 and the body's 10 are checked
    // on the recorded texts.
    QCOMPARE(printer.texts.front().fontSize, 12.0);
    QCOMPARE(printer.texts.back().fontSize, 10.0);
    QVERIFY(f.services.dialogs.messages.empty());
}

void tst_HelpBrowser::printAllPutsEachPageOnItsOwnSheetAndEndsOnPageOne()
{
    Fixture f(3);
    // Starts on page 2, so that ending on page 1 is a real move.
    frmHelp& help = f.openOnPage(2);
    click(help, "cmdPrintAll");

    const test::RecordingPrinter& printer = f.services.printer;
    QCOMPARE(printer.documentsEnded, 1);
    // Three sheets need two breaks; a third would leave an empty sheet at the end.
    QCOMPARE(printer.pageBreaks, 2);
    // The printer's sheets count from 0, so sheet 0 must hold "Page 1" and its body and nothing
    // else. Comparing the whole list also catches text that strayed onto a neighbouring sheet.
    for (int page = 0; page < 3; ++page) {
        QStringList onSheet;
        for (const test::PrintedText& text : printer.texts)
            if (text.page == page)
                onSheet << text.text;
        QCOMPARE(onSheet, QStringList({QStringLiteral("Page %1").arg(page + 1),
                                       QStringLiteral("Body of page %1").arg(page + 1)}));
    }
    QCOMPARE(counter(help), QStringLiteral("1 of 3"));
}

void tst_HelpBrowser::failedPrintIsReported_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("this page") << "cmdPrintPage" << "The help page could not be printed";
    QTest::newRow("all pages") << "cmdPrintAll" << "The help pages could not be printed";
}

void tst_HelpBrowser::failedPrintIsReported()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    Fixture f(2);
    frmHelp& help = f.open();
    // Must be set before the click, as the document is printed during it.
    f.services.printer.failNextDocument = true;
    click(help, qPrintable(button));
    QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    QVERIFY(f.services.dialogs.messages[0].text.startsWith(message));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Not printed"));
}

// A calendar whose help table was emptied by another tool still opens the
// window: an empty page, counted "0 of 0", where nothing moves or prints.
void tst_HelpBrowser::emptyHelpTableShowsAnEmptyPage()
{
    Fixture f(0);
    frmHelp& help = f.open();
    QCOMPARE(counter(help), QStringLiteral("0 of 0"));
    QVERIFY(help.lblTitle->text().isEmpty());
    QVERIFY(help.txtText->toPlainText().isEmpty());

    // The results are checked together further down: no button may change the counter, print or
    // raise a message.
    for (const char* button : {"cmdMoveNext", "cmdMoveLast", "cmdMovePrevious", "cmdMoveFirst", "cmdPrintPage",
                               "cmdPrintAll"})
        click(help, button);
    // The index still opens, with an empty list. Never Mind, which otherwise leads to page 1, must
    // leave "0 of 0" here.
    f.useIndex(help, [](QWidget& index) {
        QCOMPARE(control<QListWidget>(index, QStringLiteral("List1"))->count(), 0);
        click(index, "cmdNeverMind");
    });
    QCOMPARE(counter(help), QStringLiteral("0 of 0"));
    QVERIFY(f.services.printer.texts.empty());
    // Not even an empty document may be sent to the printer.
    QCOMPARE(f.services.printer.documentsEnded, 0);
    QVERIFY(f.services.dialogs.messages.empty());
}

void tst_HelpBrowser::pagesStayAfterTheFileIsGone()
{
    Fixture f(3);
    frmHelp& help = f.open();
    // Rows, connection and file go in turn after the window has opened, so whatever works below
    // comes from pages it already holds. The file is closed first because some systems refuse to
    // remove an open one.
    f.file.execute(QStringLiteral("DELETE FROM Help"));
    f.file.close();
    QVERIFY(QFile::remove(f.file.path()));

    click(help, "cmdMoveLast");
    QCOMPARE(help.lblTitle->text(), QStringLiteral("Page 3"));
    f.useIndex(help, [](QWidget& index) {
        auto* list = control<QListWidget>(index, QStringLiteral("List1"));
        QCOMPARE(list->count(), 3);
        // Row 1 is the second topic, hence page 2 below.
        list->setCurrentRow(1);
        click(index, "cmdGo");
    });
    QCOMPARE(counter(help), QStringLiteral("2 of 3"));
    click(help, "cmdPrintPage");
    QCOMPARE(f.services.printer.texts.front().text, QStringLiteral("Page 2"));
}

void tst_HelpBrowser::unreadableHelpTableIsReported()
{
    Fixture f(0);
    // Without the table the query itself fails, unlike an empty table, which still opens a window.
    f.file.execute(QStringLiteral("DROP TABLE Help"));
    QVERIFY(!frmHelp::open(f.file.db(), nullptr));
    QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    QVERIFY(f.services.dialogs.messages[0].text.startsWith(QStringLiteral("The help pages could not be read.")));
    QCOMPARE(f.services.dialogs.messages[0].icon, platform::Icon::Exclamation);
}

void tst_HelpBrowser::openingAgainBringsTheOpenWindowForward()
{
    Fixture f(4);
    // On page 3, a new or reset window would give itself away by showing "1 of 4".
    frmHelp& help = f.openOnPage(3);
    QCOMPARE(frmHelp::open(f.file.db(), nullptr), &help);
    QCOMPARE(counter(help), QStringLiteral("3 of 4"));

    // Closed and opened again, it starts over on page 1.
    click(help, "cmdExit");
    QVERIFY(!help.isVisible());
    QCOMPARE(counter(f.open()), QStringLiteral("1 of 4"));
}

void tst_HelpBrowser::altHOnTheDayViewOpensHelp()
{
    test::DayFixture f(Date::fromYmd(2026, 12, 14), Date::fromYmd(2026, 12, 14).addHours(9));
    startup::mdiStart* main = f.openMainWindow();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));

    // Pressed twice: the second press must find the window that is already open, so exactly one is
    // counted below.
    QTest::keyClick(main, Qt::Key_H, Qt::AltModifier);
    QTest::keyClick(main, Qt::Key_H, Qt::AltModifier);
    // Guarded pointers, so that the last check can see whether the window was deleted.
    QList<QPointer<frmHelp>> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<frmHelp*>(window); help && help->isVisible())
            shown << help;
    // A wrong count returns here, before shown[0] is read.
    QCOMPARE(shown.size(), 1);
    // These are the calendar's own help pages, so the total is left out of the comparison.
    QCOMPARE(shown[0]->lblCounter->text().left(5), QStringLiteral("1 of "));
    QVERIFY(!shown[0]->lblTitle->text().isEmpty());

    // Closing the main window must take the help window with it; the pending deletes have to run
    // before the pointer can turn null.
    main->closeWithoutAsking();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shown[0]);
}

QTEST_MAIN(tst_HelpBrowser)
#include "tst_helpbrowser.moc"
