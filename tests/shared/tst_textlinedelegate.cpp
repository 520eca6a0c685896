// The lists of one-line texts draw their lines exactly as a list left to
// the style draws them: plain, selected, with the keyboard's focus frame,
// and cut off with an ellipsis when a line is too long for the list.
#include "shared/TextLineDelegate.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using qd::TextLineDelegate;

namespace {

// A desktop theme's style that draws list items its own way.
class OwnItemStyle : public QProxyStyle {
public:
    // The proxy style takes ownership of the fusion style handed to it and deletes it with itself.
    OwnItemStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}
    // Only whole list items are replaced, by a plain magenta block without text; every other
    // element goes on to fusion. A delegate that painted the line itself under this style would
    // leave something other than magenta.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem)
            painter->fillRect(option->rect, Qt::magenta);
        else
            QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The caller owns the result. For a name the factory does not know, the pointer is null, and a
// widget given a null style falls back to the application's.
std::unique_ptr<QStyle> styleNamed(const QString& name)
{
    if (name == QLatin1String("theme"))
        return std::make_unique<OwnItemStyle>();
    return std::unique_ptr<QStyle>(QStyleFactory::create(name));
}

// The test rows pick lines by index: 0 and 1 are short, 2 is too long for the list at either width
// used, and 3 is empty, so a line without text is compared as well.
const QStringList Lines{QStringLiteral("9:00a-9:59a  Dentist"), QStringLiteral("10:00a-10:29a  X"),
                        QStringLiteral("Not Completed> Call Ann about the long list of things for the party "
                                       "on Saturday, and the cake"),
                        QString()};

QImage drawn(const QString& styleName, bool ownDelegate, int selected, bool focused, int width,
             Qt::Alignment alignment)
{
    // A widget does not own the style set on it. Declaring the style before the list destroys it
    // after the list, which still uses it while being taken down.
    const std::unique_ptr<QStyle> style = styleNamed(styleName);
    QListWidget list;
    list.setStyle(style.get());
    list.setUniformItemSizes(true);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    if (ownDelegate)
        list.setItemDelegate(new TextLineDelegate(&list));
    list.addItems(Lines);
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setTextAlignment(alignment);
    list.resize(width, 90);
    list.show();
    // A selected value of -1 leaves the list without a chosen row, for the plain pictures.
    if (selected >= 0)
        list.setCurrentRow(selected);
    if (focused)
        list.setFocus();
    // Showing, focus and layout work through posted events; they are handled before the picture is
    // taken, so that both lists are grabbed in a settled state.
    QApplication::processEvents();
    return list.grab().toImage();
}

}  // namespace

class TextLineDelegateTest : public QObject {
    Q_OBJECT
private slots:
    void drawsAsTheStyleDoes_data();
    void drawsAsTheStyleDoes();
};

void TextLineDelegateTest::drawsAsTheStyleDoes_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    for (const char* style : {"fusion", "windows"}) {
        const QByteArray name(style);
        QTest::newRow(name + " plain") << QString::fromLatin1(style) << -1 << false << 360 << left;
        QTest::newRow(name + " selected") << QString::fromLatin1(style) << 0 << false << 360 << left;
        QTest::newRow(name + " selected, focus frame") << QString::fromLatin1(style) << 1 << true << 360 << left;
        QTest::newRow(name + " too long, selected") << QString::fromLatin1(style) << 2 << true << 360 << left;
        // At 120 pixels instead of 360 more of the lines are cut off with an ellipsis.
        QTest::newRow(name + " narrow list") << QString::fromLatin1(style) << -1 << true << 120 << left;
        QTest::newRow(name + " centred") << QString::fromLatin1(style) << 1 << true << 360 << int(Qt::AlignCenter);
        QTest::newRow(name + " right") << QString::fromLatin1(style) << 2 << false << 360 << int(Qt::AlignRight | Qt::AlignVCenter);
    }
    // A style of a desktop theme draws its own items: the list leaves them to it.
    QTest::newRow("a theme's style") << QStringLiteral("theme") << 0 << true << 120 << left;
}

void TextLineDelegateTest::drawsAsTheStyleDoes()
{
    QFETCH(QString, style);
    QFETCH(int, selected);
    QFETCH(bool, focused);
    QFETCH(int, width);
    QFETCH(int, alignment);
    // The two pictures differ only in the delegate: the first list keeps Qt's own and is the
    // reference, so no stored image has to match the machine's fonts.
    const QImage expected = drawn(style, false, selected, focused, width, Qt::Alignment(alignment));
    const QImage actual = drawn(style, true, selected, focused, width, Qt::Alignment(alignment));
    QCOMPARE(actual.size(), expected.size());
    QVERIFY(actual == expected);
    // Equal pictures alone would not show who drew them; a magenta pixel inside the first line
    // shows that the theme's style did.
    if (style == QLatin1String("theme"))
        QCOMPARE(actual.pixelColor(10, 8), QColor(Qt::magenta));
}

QTEST_MAIN(TextLineDelegateTest)
#include "tst_textlinedelegate.moc"
