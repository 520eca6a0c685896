// The heading block and the wrapping of details texts, through the
// recording printer (columns counted in characters).
#include "printing/PrintLayout.h"
#include "shared/ProgramVariables.h"
#include "support/TestServices.h"
#include "support/WidgetChecks.h"

#include <QtTest>

using namespace qd;
using namespace qd::printing;

using test::atZone;

class tst_PrintLayout : public QObject {
    Q_OBJECT

private slots:
    void headingBlock();
    void wrapping_data();
    void wrapping();
    void wrappingToThePaper_data();
    void wrappingToThePaper();
    void textGoingOnFromTheLineWraps();
};

void tst_PrintLayout::headingBlock()
{
    test::TestServices services;
    test::RecordingPrinter& printer = services.printer;
    printer.setFontSize(11);
    vars().PrintedLineCount = 5;

    PrintHeadingBlock(printer, QStringLiteral("Pat Smith"), Date::fromYmd(2026, 12, 14),
                      QStringLiteral("Appointments"));

    QCOMPARE(printer.lines(), QStringList({"", "", "", atZone(2, "Quillday for Pat Smith"), "",
                                           atZone(2, "Monday, December 14, 2026"), "", atZone(2, "Appointments"),
                                           ""}));
    // Each line's height follows the size in force when it ends: the leading
    // blank lines keep the size the printer had.
    QList<double> sizes;
    for (const test::PrintedLine& line : printer.lineEnds)
        sizes << line.fontSize;
    QCOMPARE(sizes, QList<double>({11, 11, 11, 12, 12, 12, 9, 9, 8}));
    QCOMPARE(printer.fontSize(), BodyFontSize);
    QCOMPARE(vars().PrintedLineCount, 5);
}

void tst_PrintLayout::wrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("printed");  // without the zone 4 indent; "" is an empty line
    QTest::addColumn<int>("counted");

    // 98 characters with blanks in them.
    const QString full = QStringLiteral("word ").repeated(19) + QStringLiteral("abc");
    QCOMPARE(full.size(), qsizetype(WrappedLineWidth));
    const QString a49 = QString(49, u'a');
    const QString b49 = QString(49, u'b');

    QTest::newRow("empty") << QString() << QStringList() << 0;
    QTest::newRow("example") << QStringLiteral("Bring the tax papers\r\nCall before noon")
                             << QStringList({"Bring the tax papers", "Call before noon"}) << 2;
    QTest::newRow("exactly 98") << full << QStringList({full}) << 1;
    QTest::newRow("99 with blank at 99") << full + u' ' << QStringList({full}) << 1;
    QTest::newRow("99 cut at last blank") << full + u'x'
                                          << QStringList({QStringLiteral("word ").repeated(19).chopped(1),
                                                          QStringLiteral("abcx")})
                                          << 2;
    QTest::newRow("trailing line break") << QStringLiteral("Call before noon\r\n")
                                         << QStringList({"Call before noon"}) << 1;
    QTest::newRow("leading line break not counted") << QStringLiteral("\r\nCall before noon")
                                                    << QStringList({"", "Call before noon"}) << 1;
    QTest::newRow("blank line in the middle not counted")
        << QStringLiteral("First\r\n\r\nSecond") << QStringList({"First", "", "Second"}) << 2;
    QTest::newRow("two paragraphs wrapped") << full + u' ' + a49 + QStringLiteral("\r\n") + full + u' ' + b49
                                            << QStringList({full, a49, full, b49}) << 4;
    // The cut at the blank at 99 leaves a rest that starts with a blank and has no other before 100.
    QTest::newRow("blank at position 1 dropped")
        << a49 + u' ' + b49.chopped(1) + QStringLiteral("  ") + QString(98, u'x') + QStringLiteral(" tail")
        << QStringList({a49 + u' ' + b49.chopped(1), QString(98, u'x'), QStringLiteral("tail")}) << 3;
    QTest::newRow("line break beyond 98 seen only after the cut")
        << a49 + u' ' + b49 + QStringLiteral("\r\nccc") << QStringList({a49, b49, QStringLiteral("ccc")}) << 3;
    QTest::newRow("long word cut at 98") << QString(250, u'x')
                                         << QStringList({QString(98, u'x'), QString(98, u'x'), QString(54, u'x')})
                                         << 3;

    // An emoji is one character in two UTF-16 units.
    const QString e = QStringLiteral("\U0001F600");
    QTest::newRow("emoji word cut at 98 characters")
        << e.repeated(100) << QStringList({e.repeated(98), e.repeated(2)}) << 2;
    QTest::newRow("emoji on both sides of the cut")
        << QString(97, u'x') + e + e + QStringLiteral("yz")
        << QStringList({QString(97, u'x') + e, e + QStringLiteral("yz")}) << 2;
    QTest::newRow("emoji line ends at the blank after 98 characters")
        << e.repeated(60) + u' ' + e.repeated(37) + QStringLiteral(" tail")
        << QStringList({e.repeated(60) + u' ' + e.repeated(37), QStringLiteral("tail")}) << 2;
}

void tst_PrintLayout::wrapping()
{
    QFETCH(QString, text);
    QFETCH(QStringList, printed);
    QFETCH(int, counted);
    test::TestServices services;
    test::RecordingPrinter& printer = services.printer;
    vars().PrintedLineCount = 7;

    PrintTextWrapped(printer, text);

    QStringList expected;
    for (const QString& line : printed)
        expected << atZone(ValueZone, line);
    QCOMPARE(printer.lines(), expected);
    QCOMPARE(vars().PrintedLineCount, 7 + counted);
}

// Paper on which 30 columns are left from zone 4.
constexpr int NarrowPaperColumns = (ValueZone - 1) * platform::ZoneColumns + 30;

void tst_PrintLayout::wrappingToThePaper_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("printed");  // without the zone 4 indent

    const QString w30 = QString(30, u'W');
    QTest::newRow("cut at the last blank that fits")
        << QStringLiteral("Bring the tax papers and the receipts of last year")
        << QStringList({"Bring the tax papers and the", "receipts of last year"});
    QTest::newRow("exactly as wide as the paper") << w30 << QStringList({w30});
    QTest::newRow("a word that fits a line goes to the next one whole")
        << QStringLiteral("To ") + w30 + QStringLiteral(" ok") << QStringList({"To", w30, "ok"});
    QTest::newRow("a word wider than a line is cut where the paper ends")
        << QStringLiteral("To ") + QString(75, u'x') << QStringList({"To", QString(30, u'x'), QString(30, u'x'),
                                                                    QString(15, u'x')});
    QTest::newRow("line breaks still end lines")
        << QStringLiteral("Short\r\n\r\nThe second paragraph is longer than the paper\r\nEnd")
        << QStringList({"Short", "", "The second paragraph is longer", "than the paper", "End"});
    QTest::newRow("a tab parts words as a blank does")
        << QStringLiteral("Wallpaper\t120.00\tWoodward's\tWallpaper")
        << QStringList({"Wallpaper\t120.00\tWoodward's", "Wallpaper"});
    // An emoji is one character in two UTF-16 units, two columns here.
    const QString e = QStringLiteral("\U0001F600");
    QTest::newRow("no cut inside a character") << e.repeated(20) << QStringList({e.repeated(15), e.repeated(5)});
}

// The paper narrows the lines further than the 98 characters; every line
// still counts.
void tst_PrintLayout::wrappingToThePaper()
{
    QFETCH(QString, text);
    QFETCH(QStringList, printed);
    test::TestServices services;
    test::RecordingPrinter& printer = services.printer;
    printer.lineColumns = NarrowPaperColumns;
    vars().PrintedLineCount = 0;

    PrintTextWrapped(printer, text);

    QStringList expected;
    for (const QString& line : printed)
        expected << (line.isEmpty() ? line : atZone(ValueZone, line));
    QCOMPARE(printer.lines(), expected);
    QCOMPARE(vars().PrintedLineCount, int(printed.size() - printed.count(QString())));
}

// An entry's title goes on from its time and wraps on into the value zone.
void tst_PrintLayout::textGoingOnFromTheLineWraps()
{
    test::TestServices services;
    test::RecordingPrinter& printer = services.printer;
    printer.lineColumns = NarrowPaperColumns;
    printer.print({{platform::ZoneStep{}, QStringLiteral("08:00 am - 08:29 am"), platform::ZoneStep{}}, false});

    QCOMPARE(PrintTextWrappedOnLine(printer, QStringLiteral("Lunch with the whole team at the river"), ValueZone), 2);
    QCOMPARE(PrintTextWrappedOnLine(printer, QString(), ValueZone), 1);

    QCOMPARE(printer.lines(),
             QStringList({atZone(2, "08:00 am - 08:29 am").leftJustified(42) + "Lunch with the whole team at",
                          atZone(ValueZone, "the river"), ""}));
}

QTEST_MAIN(tst_PrintLayout)
#include "tst_printlayout.moc"
