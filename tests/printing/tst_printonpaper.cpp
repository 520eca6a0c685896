// The listings as they come out on paper: printed through the Qt printer
// into PDF files (as when no printer is installed) and read back with
// poppler's pdftotext, word by word with its box.
#include "platform/qt/QtPrinter.h"
#include "printing/DayListing.h"
#include "printing/RangeListing.h"
#include "support/FakeClock.h"
#include "support/FakeDialogs.h"
#include "support/PdfLayout.h"

#include <QDir>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <tuple>

using namespace qd;
using test::PdfLayout;
using test::PdfWord;

namespace {

const Date Monday = Date::fromYmd(2026, 12, 14);
const QString UserName = QStringLiteral("Pat Smith");
// The widest title an entry may have: 50 of the widest letter.
const QString WidestTitle = QString(50, u'W');

// A PDF keeps this much clear on every side.
constexpr double MarginPoints = 36;
constexpr double Tolerance = 0.5;  // points

store::Appointment appointment(int slot, const QString& text, const QString& details)
{
    store::Appointment a;
    a.date = Monday;
    a.FormLocation = slot;
    a.time = Monday.addMinutes(6 * 60 + 30 * slot);
    a.Text = text;
    a.Memo = details;
    a.Details = !details.isEmpty();
    return a;
}

store::ToDoItem toDo(int row, const QString& text, const QString& details)
{
    store::ToDoItem item;
    item.date = Monday;
    item.FormLocation = row;
    item.time = Monday.addHours(row);
    item.Text = text;
    item.Memo = details;
    item.Details = !details.isEmpty();
    return item;
}

// Everything printed, line by line from the top, each line from the left,
// without the room between words.
QString printedCharacters(const PdfLayout& pdf)
{
    QList<PdfWord> words = pdf.words;
    std::ranges::sort(words, {}, [](const PdfWord& word) {
        return std::tuple(word.page, qRound(word.box.top()), word.box.left());
    });
    QString all;
    for (const PdfWord& word : words)
        all += word.text;
    return all;
}

const QRegularExpression WhiteSpace(QStringLiteral("\\s+"));

QString withoutWhiteSpace(QString text)
{
    return text.remove(WhiteSpace);
}

QStringList words(const QString& text)
{
    return text.split(WhiteSpace, Qt::SkipEmptyParts);
}

// Shorter words fit on a line of their own on any paper here.
constexpr qsizetype WordsCutFrom = 40;

}  // namespace

class tst_PrintOnPaper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listingsKeepToThePaper_data();
    void listingsKeepToThePaper();
    void rangeTitleStandsWithTheDetails();

private:
    // Prints one document on paper of `pageSize`; the PDF's layout, empty
    // when no PDF was written.
    PdfLayout printPdf(const QPageSize& pageSize, const std::function<void(platform::Printer&)>& document);

    QTemporaryDir dir_;
    int documents_ = 0;
};

void tst_PrintOnPaper::initTestCase()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("A printer is installed: documents would go to it, not to a PDF file.");
    QVERIFY(dir_.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "poppler-utils is needed");
}

PdfLayout tst_PrintOnPaper::printPdf(const QPageSize& pageSize,
                                     const std::function<void(platform::Printer&)>& document)
{
    const QString folder = dir_.filePath(QStringLiteral("doc%1").arg(++documents_));
    test::FakeDialogs dialogs;
    test::FakeClock clock;
    platform::QtPrinter printer(dialogs, clock, [&] { return folder; }, pageSize);
    document(printer);
    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("*.pdf")});
    if (pdfs.size() != 1)
        return {};
    return test::readPdfLayout(QDir(folder).filePath(pdfs.front()));
}

void tst_PrintOnPaper::listingsKeepToThePaper_data()
{
    QTest::addColumn<QPageSize>("pageSize");
    QTest::addColumn<QString>("details");

    const QString longWord = QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis").repeated(4).left(150);
    const QList<QPair<const char*, QString>> texts{
        {"98 W", QString(98, u'W')},
        {"150-letter word", longWord},
        {"150-letter word after a short one", QStringLiteral("See ") + longWord + QStringLiteral(" too")},
        {"mixed lines",
         QStringLiteral("Bring the tax papers\r\n\r\n") + QStringLiteral("MAKE SURE THE WHOLE FAMILY WAITS ").repeated(4)
             + QStringLiteral("\r\nCall before noon\r\n") + QStringLiteral("Wm ").repeated(40)},
        {"tabs", QStringLiteral("Item\tAmount\tWhere\r\n") + QStringLiteral("Wallpaper\t\t120.00\tWoodward's\t").repeated(4)
                     + QStringLiteral("\r\n\tindented line of a few more words to follow on")},
    };
    const QList<QPair<const char*, QPageSize>> papers{{"A4", QPageSize(QPageSize::A4)},
                                                      {"Letter", QPageSize(QPageSize::Letter)}};
    for (const auto& [paperName, pageSize] : papers)
        for (const auto& [textName, text] : texts)
            QTest::addRow("%s, %s", textName, paperName) << pageSize << text;
}

// Every word lies within the printable area, no character is lost, and only
// words wider than a line are cut.
void tst_PrintOnPaper::listingsKeepToThePaper()
{
    QFETCH(QPageSize, pageSize);
    QFETCH(QString, details);
    const std::vector<store::Appointment> appointments{appointment(4, WidestTitle, details)};
    const std::vector<store::ToDoItem> toDos{toDo(0, WidestTitle, details)};
    printing::RangeRequest request{Monday, Monday};
    request.details = true;

    const QList<PdfLayout> documents{
        printPdf(pageSize,
                 [&](platform::Printer& printer) { printing::PrintDayListing(printer, UserName, appointments, toDos, 0); }),
        printPdf(pageSize, [&](platform::Printer& printer) {
            printing::PrintRangeListing(printer, UserName, request, {appointments, toDos});
        }),
    };

    const QString entry = withoutWhiteSpace(WidestTitle + details);
    for (const PdfLayout& pdf : documents) {
        QVERIFY(!pdf.words.isEmpty());
        QStringList outside;
        for (const PdfWord& word : pdf.words) {
            const QSizeF page = pdf.pages[word.page];
            const double inset = MarginPoints - Tolerance;
            if (!QRectF(QPointF(0, 0), page).adjusted(inset, inset, -inset, -inset).contains(word.box))
                outside << QStringLiteral("%1 at %2..%3 of %4")
                               .arg(word.text)
                               .arg(word.box.left())
                               .arg(word.box.right())
                               .arg(page.width());
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
        QCOMPARE(printedCharacters(pdf).count(entry), 2);
        QSet<QString> printedWords;
        for (const PdfWord& word : pdf.words)
            printedWords << word.text;
        for (const QString& word : words(details))
            if (word.size() < WordsCutFrom)
                QVERIFY2(printedWords.contains(word), qPrintable(word));
    }
}

// The range listing's appointment title stands in the value zone, where its
// details start, even when its time leaves zone 3 free.
void tst_PrintOnPaper::rangeTitleStandsWithTheDetails()
{
    printing::RangeRequest request{Monday, Monday};
    request.toDos = false;
    request.details = true;
    const PdfLayout pdf = printPdf(QPageSize(QPageSize::A4), [&](platform::Printer& printer) {
        printing::PrintRangeListing(printer, UserName, request,
                                    {{appointment(4, QStringLiteral("Dentist"), QStringLiteral("Bring the card"))}, {}});
    });

    QHash<QString, QRectF> box;
    for (const PdfWord& word : pdf.words)
        box.insert(word.text, word.box);
    QVERIFY(box.contains(QStringLiteral("Dentist")) && box.contains(QStringLiteral("Bring")));
    QCOMPARE_LE(qAbs(box[QStringLiteral("Dentist")].left() - box[QStringLiteral("Bring")].left()), Tolerance);
}

QTEST_MAIN(tst_PrintOnPaper)
#include "tst_printonpaper.moc"
