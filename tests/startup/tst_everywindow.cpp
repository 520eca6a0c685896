// What holds for every window of the program alike: text the user or a
// file supplied is shown as it is, never as markup; and under a dark
// desktop theme every text reads on its background.
#include "shared/Colours.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"
#include "support/EveryWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTextDocument>

using namespace qd;

namespace {

// Opens each window of the program in turn and inspects its child widgets. Both tests take their
// rows from windowRows, which gives one row per entry of test::everyWindow, so a window added to
// that list is covered without a change here. Each row builds a fresh DayFixture, fills its
// calendar for this day, opens the main window and lets test::whileOpen run the checks on the
// window in question. The checks run inside a lambda, where a failed QVERIFY2 records the failure
// but returns only from the lambda.
const Date Day = Date::fromYmd(2026, 12, 15);

// Each title would vanish or change if a label took it for rich text: the font tag shows nothing
// at all, and the image tag would make the label try to load a file.
const QStringList MarkupTitles{QStringLiteral("<b>x</b>"), QStringLiteral("<font color=red>"),
                               QStringLiteral("a<br>b"), QStringLiteral("<h1>Big</h1>"),
                               QStringLiteral("<img src=/etc/hostname>")};

// Only the active and inactive groups are set, so disabled widgets keep other colours; the
// contrast test leaves those out. The main text, 240 grey on 53 grey, has a contrast of nearly
// 10.8:1 by the accessibility formula, far above the limit, so a failure points to a colour a
// widget sets itself.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(240, 240, 240);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
        dark.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        dark.setColor(group, QPalette::ToolTipBase, base);
        dark.setColor(group, QPalette::ToolTipText, text);
    }
    return dark;
}

// The colour a brush shows: a picture's average colour.
QColor shownColour(const QBrush& brush)
{
    // A textured brush has no single colour, so smooth scaling to one pixel blends the picture
    // into its average.
    if (brush.style() == Qt::TexturePattern)
        return brush.textureImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    return brush.color();
}

// What a widget's text stands on: its own back when it fills it, else the
// nearest filled one behind it.
QColor backBehind(const QWidget* widget)
{
    // The climb ends at the window at the latest, since a window counts as filled even without the
    // flag. The invalid colour at the end is reached only for a null widget.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return shownColour(w->palette().brush(w->backgroundRole()));
    return {};
}

struct TextOnBack {
    QColor text;
    QColor back;
};

// Pairs the palette colours by the kind of widget, and returns nothing for widgets without text of
// their own, such as empty labels or plain containers, which the caller skips.
std::optional<TextOnBack> textAndBack(const QWidget* widget)
{
    const QPalette& p = widget->palette();
    if (auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
        return TextOnBack{p.color(QPalette::WindowText), backBehind(label)};
    if (auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty()) {
        // A push button paints its own face, so its text is measured against the button colour.
        // Check boxes and radio buttons draw their text straight onto what lies behind them.
        if (button->inherits("QPushButton"))
            return TextOnBack{p.color(QPalette::ButtonText), p.color(QPalette::Button)};
        return TextOnBack{p.color(QPalette::WindowText), backBehind(button)};
    }
    if (auto* group = qobject_cast<const QGroupBox*>(widget); group && !group->title().isEmpty())
        return TextOnBack{p.color(QPalette::WindowText), backBehind(group)};
    // Scroll areas, line edits and spin boxes draw their content on the base colour, whatever the
    // window behind them looks like.
    if (widget->inherits("QAbstractScrollArea") || widget->inherits("QLineEdit") || widget->inherits("QAbstractSpinBox"))
        return TextOnBack{p.color(QPalette::Text), p.color(QPalette::Base)};
    return std::nullopt;
}

}  // namespace

class EveryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void textIsNeverMarkup_data();
    void textIsNeverMarkup();
    void readableUnderADarkTheme_data();
    void readableUnderADarkTheme();

private:
    void windowRows();
};

void EveryWindowTest::windowRows()
{
    QTest::addColumn<int>("index");
    // The row holds only the index, and the window's name becomes the row name, so a failure names
    // the window.
    for (std::size_t i = 0; i < test::everyWindow().size(); ++i)
        QTest::newRow(qPrintable(test::everyWindow()[i].name)) << int(i);
}

void EveryWindowTest::textIsNeverMarkup_data()
{
    windowRows();
}

// Titles, special days and help pages written as markup: every label of
// every window shows them as the characters they are, loading nothing.
void EveryWindowTest::textIsNeverMarkup()
{
    QFETCH(int, index);
    test::DayFixture f(Day, Day.addHours(9), MarkupTitles[0]);
    store::Recordset<store::Appointment> appointments(f.file.db(), store::queries::appointmentsOnDay(Day));
    store::Recordset<store::ToDoItem> toDos(f.file.db(), store::queries::toDosOnDay(Day));
    for (int i = 0; i < MarkupTitles.size(); ++i) {
        // The slots are 16, 18, 20, 22 and 24, two apart, so each appointment has a slot of its
        // own and no two titles compete for one.
        store::addAppointment(appointments, Day, 16 + 2 * i, {MarkupTitles[i], 0, false, MarkupTitles[i]});
        store::addToDo(toDos, Day, 3 + i, {MarkupTitles[i], false, MarkupTitles[i]});
    }
    // Month 12 and day 15 match the displayed day, so the special day turns up in the window as
    // well.
    f.file.execute(QStringLiteral("INSERT INTO SpecialDays (Month, Day, Text) VALUES (12, 15, '<i>Feast</i>')"));
    // The markup goes in front of the old title, so the help pages stay distinguishable.
    f.file.execute(QStringLiteral("UPDATE Help SET Title = '<h1>Help</h1>' || Title"));
    QPointer<startup::mdiStart> main = f.openMainWindow();
    QVERIFY(main);
    const bool opened = test::whileOpen(test::everyWindow()[index], *main, f.services, [](QWidget& window) {
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            // Only text that Qt would guess to be markup matters: a label left on automatic format
            // would render it, while one set to plain text shows the characters.
            if (Qt::mightBeRichText(label->text()))
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName() + ": " + label->text()));
            // A tool tip has no text format to set, so it is rendered as HTML here to see what
            // remains. An unescaped font tag, for example, would leave no text and fail.
            if (!label->toolTip().isEmpty()) {
                QTextDocument shown;
                shown.setHtml(label->toolTip());
                QVERIFY2(!Qt::mightBeRichText(label->toolTip()) || !shown.toPlainText().isEmpty(),
                         qPrintable(label->toolTip()));
            }
        }
    });
    QVERIFY(opened);
    if (index == 0) {  // the day grid shows each title whole
        QStringList shown;
        for (const QLabel* label : main->findChildren<QLabel*>())
            shown << label->text();
        // Every title was stored once as an appointment and once as a to-do, so it must appear
        // exactly twice, character for character.
        for (const QString& title : MarkupTitles)
            QVERIFY2(shown.count(title) == 2, qPrintable(title));  // its slot and its to-do row
    }
    main->closeWithoutAsking();
}

void EveryWindowTest::readableUnderADarkTheme_data()
{
    windowRows();
}

// Every label, button and text box reads on what it stands on: at least
// 4.5:1, the web's accessibility guideline for text.
void EveryWindowTest::readableUnderADarkTheme()
{
    QFETCH(int, index);
    // The palette belongs to the whole application, so the present one is kept to be put back once
    // the window has been checked.
    const QPalette light = QApplication::palette();
    // Set before the fixture and the windows exist, so that colours worked out while a window is
    // built already see the dark theme.
    QApplication::setPalette(darkPalette());
    test::DayFixture f(Day, Day.addHours(9), QStringLiteral("Pat"));
    store::Recordset<store::Appointment> appointments(f.file.db(), store::queries::appointmentsOnDay(Day));
    store::addAppointment(appointments, Day, 16, {QStringLiteral("Dentist"), 1, false, QStringLiteral("Card")});
    QPointer<startup::mdiStart> main = f.openMainWindow();
    QVERIFY(main);
    const bool opened = test::whileOpen(test::everyWindow()[index], *main, f.services, [](QWidget& window) {
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            // Visibility is asked relative to the window, which skips children hidden on purpose.
            // Disabled widgets are skipped because the dark palette gives them no colours.
            if (!widget->isVisibleTo(&window) || !widget->isEnabled())
                continue;
            const auto shown = textAndBack(widget);
            if (!shown)
                continue;
            const double contrast = colours::contrastRatio(shown->text, shown->back);
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 (%2): %3 on %4, %5:1")
                                                    .arg(widget->objectName(), widget->metaObject()->className(),
                                                         shown->text.name(), shown->back.name())
                                                    .arg(contrast, 0, 'f', 2)));
        }
    });
    // Put back before the result is checked, since a failing QVERIFY returns at once and the next
    // row would take the dark palette for the normal one.
    QApplication::setPalette(light);
    QVERIFY(opened);
    main->closeWithoutAsking();
}

QTEST_MAIN(EveryWindowTest)
#include "tst_everywindow.moc"
