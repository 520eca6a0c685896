// The day view's prints: the choice window, the detailed listing (read back
// from a real PDF once), its page break before the to-do list, and the
// picture of the view, which leaves the view as it was.
#include "dayview/frmDisplayDay.h"
#include "platform/Services.h"
#include "platform/qt/QtPrinter.h"
#include "printing/frmPrint.h"
#include "printing/frmPrintRange.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "shared/WidgetLook.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"
#include "support/PdfLayout.h"
#include "support/WidgetChecks.h"

#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace qd;
using dayview::frmDisplayDay;
using printing::DayPrintChoice;
using test::atZone;

// DayPrintChoice travels through QTest columns as a QVariant, so addColumn and QFETCH need it as a
// metatype. The macro specialises a Qt template and must stand outside any namespace, hence the
// full name.
Q_DECLARE_METATYPE(qd::printing::DayPrintChoice)

namespace {

// The listings are expected to print this date as "Monday, December 14, 2026", and the range
// window counts its days from it, so a change here changes those expectations too.
const Date Monday = Date::fromYmd(2026, 12, 14);

// Entries go straight into the file's database, not through the view. A test therefore stores them
// first and calls load() afterwards; what is stored later is in the file but not in the loaded
// view.
struct Fixture : test::DayFixture {
    std::unique_ptr<frmDisplayDay> view;

    Fixture() : DayFixture(Monday, Monday.addHours(7), QStringLiteral("Pat Smith")) {}
    // Slots are half hours counted from 6:00 am, so slot 4 is 8:00 am and slot 20 is 4:00 pm.
    // extra adds half hours to the first one: slot 4 with extra 2 prints as 08:00 am - 09:29 am.
    void appointment(int slot, const QString& text, int extra = 0, bool struck = false, const QString& details = {})
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(Monday));
        store::addAppointment(rs, Monday, slot, {text, extra, struck, details});
    }
    void toDo(int row, const QString& text, bool completed = false, const QString& details = {})
    {
        store::Recordset<store::ToDoItem> rs(file.db(), store::queries::toDosOnDay(Monday));
        store::addToDo(rs, Monday, row, {text, completed, details});
    }
    frmDisplayDay& load()
    {
        // The fixture owns the view, so the returned reference lasts until the next load() or the
        // fixture's end. As a member of the derived struct, the view is destroyed before the
        // services and the file in the base.
        view = dayView();
        return *view;
    }
    // The next modal window (frmPrint) gets this button clicked.
    void chooseWith(const QString& button)
    {
        // The handler runs later, when the window opens, so it keeps its own copy of the button's
        // name. A failed QVERIFY in it leaves only the lambda: the test is marked failed but runs
        // on.
        services.modal.handlers.push_back([button](QWidget& window) {
            auto* target = window.findChild<QPushButton*>(button);
            QVERIFY(target);
            target->click();
        });
    }
};

// What the picture print may change for a moment: every control's look.
struct ControlLook {
    // Names the control in the failure message when its look has changed.
    QString name;
    QPalette palette;
    bool autoFill;
    QFont font;
    // Visibility relative to the view, so it doesn't depend on whether the view itself is on
    // screen.
    bool visible;
    QString text;
    // Compares member by member, so a difference in any one of them makes two looks unequal.
    bool operator==(const ControlLook&) const = default;
};

// Takes the looks in the order of the child tree, nested controls included. Two lists can be
// compared index by index as long as no control is added, removed or restacked in between.
QList<ControlLook> lookOf(const frmDisplayDay& view)
{
    QList<ControlLook> looks;
    for (const QWidget* w : view.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(w);
        // Only labels have their text recorded; for other controls it stays empty and compares
        // equal.
        looks.push_back({w->objectName(), w->palette(), w->autoFillBackground(), w->font(), w->isVisibleTo(&view),
                         label ? label->text() : QString()});
    }
    return looks;
}

}  // namespace

class tst_PrintDay : public QObject {
    Q_OBJECT

private slots:
    void choiceWindow_data();
    void choiceWindow();
    void printButtonRunsTheChosenPrint_data();
    void printButtonRunsTheChosenPrint();
    void dayListingReadBackFromPdf();
    void toDoListBreaksThePageOnlyPastFiftyLines_data();
    void toDoListBreaksThePageOnlyPastFiftyLines();
    void struckTitleIsTheOnlyStruckText();
    void spanStoredPastTheDayEndsAtItsLastSlot();
    void toDoItemsAloneDateTheListing();
    void nothingToPrint();
    void listingReadsTheFileWithoutTouchingTheView();
    void failedListingSaysSo();
    void imagePrintLeavesTheViewAsItWas_data();
    void imagePrintLeavesTheViewAsItWas();
};

void tst_PrintDay::choiceWindow_data()
{
    QTest::addColumn<QString>("button");  // empty: Esc; "close": the title bar's close box; "Enter": on the focus
    QTest::addColumn<DayPrintChoice>("choice");
    QTest::addColumn<int>("printChoice");
    QTest::newRow("detail") << "cmdDetailed" << DayPrintChoice::Detail << 1;
    QTest::newRow("image") << "cmdQuickPrint" << DayPrintChoice::Image << 2;
    // The range choice leaves PrintChoice at 0 just as a cancel does, so only the return value
    // tells the two apart.
    QTest::newRow("range") << "cmdDateRange" << DayPrintChoice::Range << 0;
    QTest::newRow("cancel") << "cmdNeverMind" << DayPrintChoice::Nothing << 0;
    QTest::newRow("Esc") << "" << DayPrintChoice::Nothing << 0;
    QTest::newRow("Enter on the first button") << "Enter" << DayPrintChoice::Detail << 1;
    QTest::newRow("close box") << "close" << DayPrintChoice::Nothing << 0;
}

void tst_PrintDay::choiceWindow()
{
    QFETCH(QString, button);
    QFETCH(DayPrintChoice, choice);
    QFETCH(int, printChoice);
    test::TestServices services;
    // Starts at 2 so that the rows expecting 0 or 1 show that choose() sets the variable, even
    // when the window is dismissed without a choice.
    vars().PrintChoice = 2;
    // Runs inside choose(), while the window is open, so capturing the test's locals by reference
    // holds. The cast below is unchecked and relies on frmPrint being the first modal window to
    // open.
    services.modal.handlers.push_back([&](QWidget& window) {
        auto& w = static_cast<printing::frmPrint&>(window);
        QCOMPARE(w.windowTitle(), QStringLiteral(" Print"));
        QCOMPARE(w.cmdDetailed->text(), QStringLiteral("Print &Detail for this date"));
        QCOMPARE(w.cmdQuickPrint->text(), QStringLiteral("Print &Image of this page"));
        QCOMPARE(w.cmdDateRange->text(), QStringLiteral("Print data for a &Range of dates"));
        QCOMPARE(w.cmdNeverMind->text(), QStringLiteral("&Cancel Print"));
        // focusWidget() is null until a window of the program is active, and the key presses below
        // are sent to it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.cmdDetailed);
        if (button.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (button == u"close")
            w.close();
        else if (button == u"Enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            w.findChild<QPushButton*>(button)->click();
    });

    QCOMPARE(printing::frmPrint::choose(nullptr), choice);
    // The conversion to int gives QCOMPARE the same type on both sides.
    QCOMPARE(int(vars().PrintChoice), printChoice);
}

void tst_PrintDay::printButtonRunsTheChosenPrint_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("listings");
    QTest::addColumn<int>("images");
    QTest::addColumn<bool>("rangeWindow");
    QTest::newRow("detail") << "cmdDetailed" << 1 << 0 << false;
    QTest::newRow("image") << "cmdQuickPrint" << 0 << 1 << false;
    QTest::newRow("range") << "cmdDateRange" << 0 << 0 << true;
    QTest::newRow("cancel") << "cmdNeverMind" << 0 << 0 << false;
}

void tst_PrintDay::printButtonRunsTheChosenPrint()
{
    QFETCH(QString, button);
    QFETCH(int, listings);
    QFETCH(int, images);
    QFETCH(bool, rangeWindow);
    Fixture f;
    f.appointment(4, QStringLiteral("Dentist"));
    // The appointment has to be stored first: with an empty day the detail row would end in
    // "Nothing to Print!" instead of a document.
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    // Queued before the key press, because the print window opens and is answered while keyClick
    // is still running.
    f.chooseWith(button);

    QTest::keyClick(main, Qt::Key_P, Qt::AltModifier);

    // An empty queue shows that the print window did open. Without this check the cancel row,
    // which expects no output, would pass even if Alt+P did nothing.
    QVERIFY(f.services.modal.handlers.empty());
    // A picture ends a document as well, so the image row expects 0 + 1 = 1 here.
    QCOMPARE(f.services.printer.documentsEnded, listings + images);
    QCOMPARE(int(f.services.printer.images.size()), images);
    auto* range = main->findChild<printing::frmPrintRange*>(QStringLiteral("frmPrintRange"));
    QCOMPARE(range != nullptr, rangeWindow);
    if (range) {
        // The shown date and the six days after it.
        QCOMPARE(range->dtpStartDate->date(), QDate(2026, 12, 14));
        QCOMPARE(range->dtpEndDate->date(), QDate(2026, 12, 20));
        QVERIFY(range->isVisible());
    }
    main->quitProgram();
}

void tst_PrintDay::dayListingReadBackFromPdf()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("A printer is installed: the listing would go to it, not to a PDF file.");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "poppler-utils is needed");
    Fixture f;
    const QString longLine = QStringLiteral("Ask about the crown on the lower left molar and whether the insurance "
                                            "covers the second visit in January as well");
    f.appointment(4, QStringLiteral("Dentist"), 2, false, QStringLiteral("Bring the card\r\n") + longLine);
    f.appointment(20, QStringLiteral("Choir"));
    f.toDo(0, QStringLiteral("Call plumber"));
    f.toDo(1, QStringLiteral("Pay rent"), true);
    const QString folder = QDir(f.file.folder()).filePath(QStringLiteral("Quillday prints"));
    // Declared after the fixture and so destroyed before it, since it works with the fixture's
    // dialogs and clock.
    platform::QtPrinter pdfPrinter(f.services.dialogs, f.services.clock, [&] { return folder; });
    // Puts the PDF printer in the recording printer's place and keeps the other fakes. This must
    // happen before the listing is printed.
    platform::install({&f.services.dialogs, &f.services.fileDialogs, &f.services.clock, &f.services.chime,
                       &pdfPrinter, &f.services.clipboard, &f.services.modal, &f.services.notifier});

    f.load().PrintDayDetail();

    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("*.pdf")});
    QCOMPARE(pdfs.size(), 1);
    const QList<QStringList> pages = test::readPdfPageLines(QDir(folder).filePath(pdfs.front()));
    QCOMPARE(pages.size(), 1);
    QStringList lines = pages.front();
    // pdftotext spaces words by their places; one blank between them is enough to compare.
    for (QString& line : lines)
        line.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral("   "));
    // Columns are three blanks apart because the loop above turns each run of two or more into
    // three. The line break in the details starts a new line, and the long line wraps after
    // "second". The dentist's three half hours from 8:00 end at 9:30, printed as 09:29.
    QCOMPARE(lines, QStringList({"Quillday for Pat Smith", "Monday, December 14, 2026", "Appointments",
                                 "08:00 am - 09:29 am   Dentist", "Bring the card",
                                 "Ask about the crown on the lower left molar and whether the insurance covers the "
                                 "second",
                                 "visit in January as well", "04:00 pm - 04:29 pm   Choir", "To Do List",
                                 "Not completed>   Call plumber", "Completed   >   Pay rent"}));
}

void tst_PrintDay::toDoListBreaksThePageOnlyPastFiftyLines_data()
{
    QTest::addColumn<int>("plainItems");
    QTest::addColumn<int>("itemsWithDetails");
    QTest::addColumn<bool>("pageBreak");
    // Twenty appointments print 40 lines; an item counts 1, or 3 with details.
    QTest::newRow("exactly 50") << 10 << 0 << false;
    // 40 + 11 = 51 lines is the smallest total that moves the to-do list to a new page; 50 still
    // stays.
    QTest::newRow("51") << 11 << 0 << true;
    // 40 + 1 + 3 × 3 = 50, so items with details reach the limit with far fewer rows.
    QTest::newRow("50 with details") << 1 << 3 << false;
    QTest::newRow("52 with details") << 3 << 3 << true;
}

void tst_PrintDay::toDoListBreaksThePageOnlyPastFiftyLines()
{
    QFETCH(int, plainItems);
    QFETCH(int, itemsWithDetails);
    QFETCH(bool, pageBreak);
    Fixture f;
    for (int slot = 0; slot < 20; ++slot)
        f.appointment(slot, QStringLiteral("Meeting %1").arg(slot));
    // The first rows get the details and the rest are plain: with 3 and 3, rows 0 to 2 have them
    // and rows 3 to 5 don't.
    for (int row = 0; row < plainItems + itemsWithDetails; ++row)
        f.toDo(row, QStringLiteral("Item %1").arg(row), false,
               row < itemsWithDetails ? QStringLiteral("A detail") : QString());

    f.load().PrintDayDetail();

    test::RecordingPrinter& printer = f.services.printer;
    QCOMPARE(printer.pageBreaks, pageBreak ? 1 : 0);
    QList<int> namePages;
    // Pages count from 0, so -1 makes a title that was never printed fail in every row.
    int toDoTitlePage = -1;
    for (const test::PrintedText& text : printer.texts) {
        if (text.text == u"Quillday for Pat Smith")
            namePages << text.page;
        if (text.text == u"To Do List")
            toDoTitlePage = text.page;
    }
    QCOMPARE(toDoTitlePage, pageBreak ? 1 : 0);
    // The heading repeats on the new page, over the to-do list.
    QCOMPARE(namePages, pageBreak ? QList<int>({0, 1}) : QList<int>({0}));
    if (pageBreak) {
        const QStringList lines = printer.lines();
        const qsizetype title = lines.indexOf(atZone(2, "To Do List"));
        // The eight lines before the title are the whole repeated heading. It ends in two blank
        // lines here, one more than when the to-do list opens the listing.
        QCOMPARE(lines.mid(title - 8, 8), QStringList({"", "", "", atZone(2, "Quillday for Pat Smith"), "",
                                                       atZone(2, "Monday, December 14, 2026"), "", ""}));
    }
}

// Strikethrough has to be on for the title alone: the time before it, the details after it and the
// next appointment must all come out plain.
void tst_PrintDay::struckTitleIsTheOnlyStruckText()
{
    Fixture f;
    f.appointment(4, QStringLiteral("Cancelled lunch"), 0, true, QStringLiteral("Was at noon"));
    f.appointment(8, QStringLiteral("Kept meeting"));

    f.load().PrintDayDetail();

    QStringList struck;
    for (const test::PrintedText& text : f.services.printer.texts)
        if (text.strikethru)
            struck << text.text;
    QCOMPARE(struck, QStringList{"Cancelled lunch"});
    // Zones are 14 characters wide. The time starts at column 14 and ends at 33, and the title
    // follows at column 42, where zone 4 starts.
    QVERIFY(f.services.printer.lines().contains(atZone(2, "08:00 am - 08:29 am").leftJustified(42) + "Cancelled lunch"));
}

// Only another tool stores such a span; read on, it ended the next morning.
void tst_PrintDay::spanStoredPastTheDayEndsAtItsLastSlot()
{
    Fixture f;
    f.appointment(4, QStringLiteral("Conference"));
    // The table's check refuses so long a span, so the checks are switched off before the update.
    // SQLite keeps this setting per connection.
    f.file.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    f.file.execute(QStringLiteral("UPDATE Appointments SET additionaltimeperiods = 60"));

    f.load().PrintDayDetail();

    // Slot 4 plus 60 would be slot 64, far beyond the day. The end is held at slot 28, the half
    // hour from 8:00 pm, which prints as 08:29 pm.
    QVERIFY(f.services.printer.lines().contains(atZone(2, "08:00 am - 08:29 pm").leftJustified(42) + "Conference"));
}

void tst_PrintDay::toDoItemsAloneDateTheListing()
{
    Fixture f;
    // With details these items count 24 × 3 = 72 lines, well past fifty, yet no page break is
    // expected: there are no appointments before the list to part it from.
    for (int row = 0; row < 24; ++row)
        f.toDo(row, QStringLiteral("Item %1").arg(row), false, QStringLiteral("Details"));

    f.load().PrintDayDetail();

    const QStringList lines = f.services.printer.lines();
    // Without appointments the to-do list has to bring the name and date heading itself, and the
    // heading must appear before its title.
    QCOMPARE(lines.mid(0, 10), QStringList({"", "", "", atZone(2, "Quillday for Pat Smith"), "",
                                            atZone(2, "Monday, December 14, 2026"), "", atZone(2, "To Do List"), "",
                                            atZone(2, "Not completed>").leftJustified(42) + "Item 0"}));
    QVERIFY(!lines.contains(atZone(2, "Appointments")));
    QCOMPARE(f.services.printer.pageBreaks, 0);
}

void tst_PrintDay::nothingToPrint()
{
    Fixture f;
    f.load().PrintDayDetail();

    QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f.services.dialogs.messages.front().text, QStringLiteral("Nothing to Print!"));
    QCOMPARE(f.services.dialogs.messages.front().title, QStringLiteral("Unable"));
    // The message comes instead of a document, not along with an empty one.
    QCOMPARE(f.services.printer.documentsEnded, 0);
}

void tst_PrintDay::listingReadsTheFileWithoutTouchingTheView()
{
    Fixture f;
    f.appointment(4, QStringLiteral("Dentist"));
    frmDisplayDay& view = f.load();
    // Stored after the view was loaded, so only a listing that reads the file again can print it.
    f.appointment(10, QStringLiteral("Stored meanwhile"));

    view.PrintDayDetail();

    QVERIFY(f.services.printer.lines().contains(atZone(2, "11:00 am - 11:29 am").leftJustified(42) + "Stored meanwhile"));
    // The view still holds the one appointment it loaded, and its row for slot 10 stays empty:
    // printing must not refresh it.
    QCOMPARE(view.day().appointments().recordCount(), 1);
    QCOMPARE(view.lblAppt[10]->text(), QString());
}

void tst_PrintDay::failedListingSaysSo()
{
    Fixture f;
    f.appointment(4, QStringLiteral("Dentist"));
    f.services.printer.failNextDocument = true;

    f.load().PrintDayDetail();

    QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f.services.dialogs.messages.front().title, QStringLiteral("Not printed"));
    // A failed print must not tell the user that a file was saved.
    QVERIFY(!f.services.dialogs.messages.front().text.contains(QStringLiteral("saved")));
}

void tst_PrintDay::imagePrintLeavesTheViewAsItWas_data()
{
    QTest::addColumn<bool>("printerFails");
    QTest::newRow("printed") << false;
    QTest::newRow("printer fails") << true;
}

void tst_PrintDay::imagePrintLeavesTheViewAsItWas()
{
    QFETCH(bool, printerFails);
    Fixture f;
    // Covers slots 4 and 5, so row 6, highlighted below, is free.
    f.appointment(4, QStringLiteral("Dentist"), 1);
    f.toDo(0, QStringLiteral("Call plumber"));
    frmDisplayDay& view = f.load();
    view.show();
    // The timer has to be running before the print, or the check afterwards that it is active
    // would say nothing about the print leaving it so.
    QTRY_VERIFY(view.Timer1->isActive());
    // A highlighted row keeps its highlight.
    setBackColour(view.lblAppt[6], frmDisplayDay::highlightColour());
    // Taken after the highlight is set, so that the highlight is part of what must come back.
    const QList<ControlLook> before = lookOf(view);
    f.services.printer.failNextDocument = printerFails;

    view.PrintDayImage();

    // The picture reaches the printer in both rows; the failure comes only with the document.
    QCOMPARE(f.services.printer.images.size(), std::size_t(1));
    // The picture was taken in the printer-friendly look.
    const QImage& image = f.services.printer.images.front();
    // Two pixels in from the shape's top right corner. Widget geometry serves directly as picture
    // coordinates here, so the picture must be unscaled and start at the view's own corner.
    const QPoint shape = view.Shape2->geometry().topRight() + QPoint(-2, 2);
    QCOMPARE(image.pixelColor(shape), QColor(192, 192, 255));
    QCOMPARE(image.pixelColor(view.lblAppt[0]->geometry().center() + QPoint(100, 0)), QColor(Qt::white));

    const QList<ControlLook> after = lookOf(view);
    // The sizes must match before the loop indexes both lists.
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        QVERIFY2(after[i] == before[i], qPrintable(before[i].name));
    QVERIFY(view.Timer1->isActive());
    // The comparison above only proves that nothing changed; this pins the label as hidden once
    // the print is over, whether it succeeded or not.
    QVERIFY(!view.lblQuilldayLabel->isVisible());

    if (printerFails) {
        QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(f.services.dialogs.messages.front().text, QStringLiteral("The form can't be printed"));
        QCOMPARE(f.services.dialogs.messages.front().title, QStringLiteral("Unable"));
    } else {
        // A successful picture print stays silent.
        QVERIFY(f.services.dialogs.messages.empty());
    }
}

// Supplies main() and runs the private slots in the order they are declared, each with the rows of
// its _data slot. The class has Q_OBJECT in a source file, so the moc output must be included
// below it.
QTEST_MAIN(tst_PrintDay)
#include "tst_printday.moc"
