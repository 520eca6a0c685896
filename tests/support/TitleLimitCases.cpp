/*
 * Fills a QTest data table and plays its current row on an editor. The rows put the limit at 50
 * characters, where an emoji counts once although it takes two UTF-16 units. The checks return
 * from the helper alone when they fail, so a caller that goes on must look for a failure itself.
 */
#include "support/TitleLimitCases.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace qd::test {

void addTitleLimitRows()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("movesOn");  // to the details box
    const QString e = QStringLiteral("\U0001F600");  // one character in two UTF-16 units
    const QString a48 = QString(48, u'a');
    // 49 letters and the emoji make 50 characters but 51 units; typing the 50th character moves
    // the focus on.
    QTest::newRow("49 letters, an emoji typed") << a48 + u'a' << "type" << e << a48 + u'a' + e << true;
    QTest::newRow("48 letters and an emoji, a letter typed") << a48 + e << "type" << "b" << a48 + e + u'b' << true;
    QTest::newRow("50 emoji pasted") << QString() << "paste" << e.repeated(50) << e.repeated(50) << false;
    QTest::newRow("a 51st emoji typed") << e.repeated(50) << "type" << e << e.repeated(50) << false;
    // "Tea " takes 4 of the 50 characters, which leaves room for 46 of the 60 emoji.
    QTest::newRow("a longer paste keeps its first characters")
        << "Tea " << "paste" << e.repeated(60) << "Tea " + e.repeated(46) << false;
    QTest::newRow("NUL pasted") << "Tea" << "paste" << QStringLiteral("for") + QChar(u'\0') + QStringLiteral("two")
                                << "Tea" << false;
}

void enterTitleLimitRow(QWidget& editor, QLineEdit* box, QWidget* details)
{
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(bool, movesOn);
    box->setFocus();
    box->setText(before);
    // One key event carries the whole text, so both units of an emoji arrive together.
    if (how == QLatin1String("type"))
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, input, Qt::NoModifier);
    else
        box->insert(input);  // what Paste does with the clipboard's text
    QCOMPARE(box->text(), after);
    if (movesOn) {
        QTRY_COMPARE(editor.focusWidget(), details);
    } else {
        // Lets pending events run first, so that a focus change still queued would be caught.
        QCoreApplication::processEvents();
        QCOMPARE(editor.focusWidget(), box);
    }
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!editor.isVisible());
}

}  // namespace qd::test
