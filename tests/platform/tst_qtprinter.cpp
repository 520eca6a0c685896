// The Qt printer end to end: documents written as PDF files when no printer
// is installed, read back with poppler's pdftotext (text, word boxes) and
// pdftoppm (pixels).
#include "platform/qt/QtPrinter.h"
#include "support/FakeClock.h"
#include "support/FakeDialogs.h"
#include "support/PdfLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace qd;
using platform::PrintStatement;
using platform::ZoneStep;
using test::PdfWord;
using test::readPdfLayout;
using test::readPdfPageLines;

namespace {

// The typeface QtPrinter prints in; zone widths are measured in it.
const QString Typeface = QStringLiteral("Arial");
// What a PDF keeps clear on every side.
constexpr double PrintMarginPoints = 36;

// Output of a poppler tool, or an empty array when it failed.
QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// Average character width, in points, of the printer's typeface at a size.
double averageCharWidthPoints(double fontSize)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QFont font(Typeface);
    font.setPointSizeF(fontSize);
    return QFontMetricsF(font, &printer).averageCharWidth() * 72.0 / printer.resolution();
}

PrintStatement statement(std::vector<platform::PrintPart> parts, bool endsLine = true)
{
    return {std::move(parts), endsLine};
}

// The one PDF in the prints folder when the user was told its path (one
// message, naming it); empty otherwise.
QString announcedPdf(const QString& folder, const test::FakeDialogs& dialogs)
{
    const QStringList pdfs = QDir(folder).entryList({QStringLiteral("*.pdf")});
    if (pdfs.size() != 1 || dialogs.messages.size() != 1)
        return {};
    const QString pdf = QDir(folder).filePath(pdfs.first());
    return dialogs.messages.front().text.contains(QDir::toNativeSeparators(pdf)) ? pdf : QString();
}

}  // namespace

class tst_QtPrinter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void longDocumentRunsOnToFurtherPages();
    void zonesStartAtFourteenAverageCharacterWidths();
    void fitsOnLineMeasuresAsItPrints_data();
    void fitsOnLineMeasuresAsItPrints();
    void strikethroughIsDrawnAndSwitchedOff();
    void documentIsReportedMadeOnlyWhenWritten_data();
    void documentIsReportedMadeOnlyWhenWritten();
    void abortedDocumentLeavesNoFile();

private:
    // Prints one document into a fresh prints folder; the PDF's path, or
    // empty when none was written or the user was not told where it is.
    QString printPdf(const std::function<void(platform::Printer&)>& document,
                     const QPageSize& pageSize = QPageSize(QPageSize::A4));

    QTemporaryDir dir_;
    int documents_ = 0;
};

void tst_QtPrinter::initTestCase()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("A printer is installed: documents would go to it, not to a PDF file.");
    QVERIFY(dir_.isValid());
    for (const char* tool : {"pdftotext", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), "poppler-utils is needed");
}

QString tst_QtPrinter::printPdf(const std::function<void(platform::Printer&)>& document, const QPageSize& pageSize)
{
    const QString folder = dir_.filePath(QStringLiteral("doc%1/Quillday prints").arg(++documents_));
    test::FakeDialogs dialogs;
    test::FakeClock clock;
    platform::QtPrinter printer(dialogs, clock, [&] { return folder; }, pageSize);
    document(printer);
    return printer.endDoc() ? announcedPdf(folder, dialogs) : QString();
}

void tst_QtPrinter::longDocumentRunsOnToFurtherPages()
{
    constexpr int LineCount = 200;
    QStringList printed;
    const QString pdf = printPdf([&](platform::Printer& printer) {
        printer.setFontSize(8);
        for (int i = 1; i <= LineCount; ++i) {
            printed << QStringLiteral("Line %1 of the long document").arg(i);
            printer.print(platform::atZone(2, printed.last()));
        }
    });
    QVERIFY(!pdf.isEmpty());

    const QList<QStringList> pages = readPdfPageLines(pdf);
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    QStringList read;
    for (const QStringList& page : pages)
        read << page;
    QCOMPARE(read, printed);

    // A page breaks when the next line would leave the printable area, not
    // earlier. Its bottom margin is taken to equal the top one, where the
    // first line starts.
    const test::PdfLayout pdfLayout = readPdfLayout(pdf);
    QList<QList<double>> lineTops(pdfLayout.pages.size());
    for (const PdfWord& word : pdfLayout.words)
        if (word.text == u"Line")
            lineTops[word.page] << word.box.top();
    const double pitch = lineTops[0][1] - lineTops[0][0];
    constexpr double Tolerance = 0.5;  // points
    for (qsizetype i = 0; i < lineTops.size(); ++i) {
        const double bottom = pdfLayout.pages[i].height() - lineTops[0][0];
        QVERIFY(lineTops[i].last() + pitch <= bottom + Tolerance);
        if (i + 1 < lineTops.size())
            QVERIFY(lineTops[i].last() + 2 * pitch > bottom);
    }
}

void tst_QtPrinter::zonesStartAtFourteenAverageCharacterWidths()
{
    const QString pdf = printPdf([](platform::Printer& printer) {
        printer.setFontSize(10);
        printer.print(statement({QStringLiteral("first"), ZoneStep{}, QStringLiteral("second"), ZoneStep{},
                                 ZoneStep{}, QStringLiteral("fourth")}));
        printer.print(statement({QStringLiteral("a text long enough to run past the start of zone two"),
                                 ZoneStep{}, QStringLiteral("beyond")}));
        printer.print(statement({QStringLiteral("open")}, false));
        printer.print(statement({ZoneStep{}, QStringLiteral("continued")}));
        printer.print(statement({QStringLiteral("ab"), platform::ToZone{3}, QStringLiteral("third")}));
        printer.print(statement({platform::ToZone{1}, QStringLiteral("home")}));
        printer.print(statement({QStringLiteral("a text long enough to run past the start of zone two"),
                                 platform::ToZone{2}, QStringLiteral("onward")}));
        printer.setFontSize(14);
        printer.print(statement({ZoneStep{}, QStringLiteral("big2"), ZoneStep{}, ZoneStep{}, QStringLiteral("big4")}));
    });
    QVERIFY(!pdf.isEmpty());

    QHash<QString, QRectF> box;
    for (const PdfWord& word : readPdfLayout(pdf).words)
        box.insert(word.text, word.box);
    const double margin = box[QStringLiteral("first")].left();
    const auto zoneStart = [&](int zone, double fontSize) {
        return margin + (zone - 1) * platform::ZoneColumns * averageCharWidthPoints(fontSize);
    };
    constexpr double Tolerance = 0.5;  // points

    QCOMPARE_LE(qAbs(box[QStringLiteral("second")].left() - zoneStart(2, 10)), Tolerance);
    QCOMPARE_LE(qAbs(box[QStringLiteral("fourth")].left() - zoneStart(4, 10)), Tolerance);
    QCOMPARE_LE(qAbs(box[QStringLiteral("continued")].left() - zoneStart(2, 10)), Tolerance);
    QCOMPARE(box[QStringLiteral("continued")].top(), box[QStringLiteral("open")].top());
    QCOMPARE_LE(qAbs(box[QStringLiteral("third")].left() - zoneStart(3, 10)), Tolerance);
    QCOMPARE_LE(qAbs(box[QStringLiteral("home")].left() - margin), Tolerance);
    QCOMPARE_LE(qAbs(box[QStringLiteral("big2")].left() - zoneStart(2, 14)), Tolerance);
    QCOMPARE_LE(qAbs(box[QStringLiteral("big4")].left() - zoneStart(4, 14)), Tolerance);

    // From beyond a zone, the step goes to the first zone start right of the text.
    const double textEnd = box[QStringLiteral("two")].right();
    QVERIFY(textEnd > zoneStart(2, 10));
    const double beyond = box[QStringLiteral("beyond")].left();
    const int zone = qRound((beyond - margin) / (zoneStart(2, 10) - margin)) + 1;
    QCOMPARE_LE(qAbs(beyond - zoneStart(zone, 10)), Tolerance);
    QVERIFY(beyond > textEnd);
    QVERIFY(zoneStart(zone - 1, 10) <= textEnd);
    // A zone already passed is no way back: the text goes on in the next zone.
    QCOMPARE_LE(qAbs(box[QStringLiteral("onward")].left() - beyond), Tolerance);
}

void tst_QtPrinter::fitsOnLineMeasuresAsItPrints_data()
{
    QTest::addColumn<QPageSize>("pageSize");
    QTest::newRow("A4") << QPageSize(QPageSize::A4);
    QTest::newRow("Letter") << QPageSize(QPageSize::Letter);
}

// The most letters that fit from zone 4, printed, end at the printable
// area's right edge: one more would pass it.
void tst_QtPrinter::fitsOnLineMeasuresAsItPrints()
{
    QFETCH(QPageSize, pageSize);
    const auto fromZone4 = [](const QString& text) -> std::vector<platform::PrintPart> {
        return {ZoneStep{}, ZoneStep{}, ZoneStep{}, text};
    };
    int fitting = 0;
    const QString pdf = printPdf(
        [&](platform::Printer& printer) {
            printer.setFontSize(8);
            while (printer.fitsOnLine(fromZone4(QString(fitting + 1, u'W'))))
                ++fitting;
            printer.print(statement(fromZone4(QString(fitting, u'W'))));
        },
        pageSize);
    QVERIFY(!pdf.isEmpty());

    const test::PdfLayout pdfLayout = readPdfLayout(pdf);
    QCOMPARE(pdfLayout.words.size(), 1);
    const QRectF box = pdfLayout.words.front().box;
    const double rightEdge = pageSize.sizePoints().width() - PrintMarginPoints;
    const double letterWidth = box.width() / fitting;
    constexpr double Tolerance = 0.5;  // points
    QCOMPARE_LE(box.right(), rightEdge + Tolerance);
    QCOMPARE_GT(box.right() + letterWidth, rightEdge - Tolerance);
}

void tst_QtPrinter::strikethroughIsDrawnAndSwitchedOff()
{
    const QString pdf = printPdf([](platform::Printer& printer) {
        printer.setFontSize(20);
        printer.setFontStrikethru(true);
        printer.print(statement({QStringLiteral("minimum")}, false));
        printer.setFontStrikethru(false);
        printer.print(statement({ZoneStep{}, QStringLiteral("minimum")}));
    });
    QVERIFY(!pdf.isEmpty());

    constexpr int Dpi = 150;
    const QString stem = dir_.filePath(QStringLiteral("strike"));
    runTool(QStringLiteral("pdftoppm"), {"-r", QString::number(Dpi), "-gray", "-png", "-singlefile", pdf, stem});
    const QImage page(stem + QStringLiteral(".png"));
    QVERIFY(!page.isNull());

    // A row of dark pixels from one end of the word's box to the other.
    const auto crossedOut = [&](const QRectF& points) {
        const QRect box = QRectF(points.topLeft() * Dpi / 72.0, points.bottomRight() * Dpi / 72.0).toRect();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            bool dark = true;
            for (int x = box.left() + 1; dark && x < box.right(); ++x)
                dark = qGray(page.pixel(x, y)) < 200;
            if (dark)
                return true;
        }
        return false;
    };
    const QList<PdfWord> found = readPdfLayout(pdf).words;
    QCOMPARE(found.size(), 2);
    QVERIFY(crossedOut(found[0].box));
    QVERIFY(!crossedOut(found[1].box));
}

void tst_QtPrinter::documentIsReportedMadeOnlyWhenWritten_data()
{
    QTest::addColumn<bool>("picture");        // a window's picture rather than print statements
    QTest::addColumn<bool>("folderBlocked");  // a plain file stands where the prints folder's parent should be
    QTest::newRow("statements, folder writable") << false << false;
    QTest::newRow("statements, file in the folder's way") << false << true;
    QTest::newRow("picture, folder writable") << true << false;
    QTest::newRow("picture, file in the folder's way") << true << true;
}

// A file in the way stops even root, where a read-only folder would not.
void tst_QtPrinter::documentIsReportedMadeOnlyWhenWritten()
{
    QFETCH(bool, picture);
    QFETCH(bool, folderBlocked);
    const QString base = dir_.filePath(QStringLiteral("doc%1").arg(++documents_));
    QVERIFY(QDir().mkpath(base));
    const QString blocker = base + QStringLiteral("/Calendars");
    if (folderBlocked) {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString folder = blocker + QStringLiteral("/Quillday prints");
    test::FakeDialogs dialogs;
    test::FakeClock clock;
    platform::QtPrinter printer(dialogs, clock, [&] { return folder; });

    // A whole document, page break and font change included, so that every
    // statement meets the failed document.
    const auto printDocument = [&] {
        if (picture) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::darkBlue);
            return printer.printImage(image);
        }
        printer.print(platform::atZone(2, QStringLiteral("before the break")));
        printer.newPage();
        printer.setFontSize(14);
        printer.print(statement({QStringLiteral("open")}, false));
        printer.print(statement({ZoneStep{}, QStringLiteral("after the break")}));
        return printer.endDoc();
    };

    QCOMPARE(printDocument(), !folderBlocked);
    if (folderBlocked) {
        QVERIFY(dialogs.messages.empty());
        // The failure ends with its document: once the folder can be made,
        // the next document is saved.
        QVERIFY(QFile::remove(blocker));
        QVERIFY(printDocument());
    }
    QVERIFY(!announcedPdf(folder, dialogs).isEmpty());
}

void tst_QtPrinter::abortedDocumentLeavesNoFile()
{
    const QString folder = dir_.filePath(QStringLiteral("doc%1/Quillday prints").arg(++documents_));
    test::FakeDialogs dialogs;
    test::FakeClock clock;
    platform::QtPrinter printer(dialogs, clock, [&] { return folder; });
    printer.print(platform::atZone(2, QStringLiteral("dropped")));
    printer.newPage();
    printer.print(platform::atZone(2, QStringLiteral("dropped too")));

    printer.abortDoc();

    QVERIFY(QDir(folder).entryList({QStringLiteral("*.pdf")}).isEmpty());
    QVERIFY(dialogs.messages.empty());
    // The next document starts afresh.
    printer.print(platform::atZone(2, QStringLiteral("kept")));
    QVERIFY(printer.endDoc());
    const QString pdf = announcedPdf(folder, dialogs);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(readPdfPageLines(pdf), QList<QStringList>({{QStringLiteral("kept")}}));
}

QTEST_MAIN(tst_QtPrinter)
#include "tst_qtprinter.moc"
