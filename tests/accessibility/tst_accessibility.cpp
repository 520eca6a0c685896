// What a screen reader finds in every window: a name and a role for every
// control the user can work, names that tell siblings apart, and a focus
// chain that Tab walks through whole.
#include "shared/Colours.h"
#include "startup/ApplicationLook.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"
#include "support/EveryWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace qd;

namespace {

const Date Day = Date::fromYmd(2026, 12, 15);

bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    return QStringLiteral("%1 [%2, role %3]")
        .arg(object ? object->objectName() : QString(), object ? object->metaObject()->className() : "")
        .arg(int(node->role()));
}

// The scroll bars of a list or a text box are parts of it, never reached
// with the keyboard; the user works the list itself.
bool partOfAScrollArea(QAccessibleInterface* node)
{
    const auto* widget = qobject_cast<const QWidget*>(node->object());
    return node->role() == QAccessible::ScrollBar && widget && widget->focusPolicy() == Qt::NoFocus;
}

void collectUnnamed(QAccessibleInterface* node, QStringList& unnamed)
{
    if (node->state().invisible || partOfAScrollArea(node))
        return;
    if (interactive(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            collectUnnamed(child, unnamed);
}

// Items of one list or table may share a name (two entries called "Lunch");
// controls side by side may not, or the user cannot tell them apart.
bool itemOfAList(QAccessible::Role role)
{
    return role == QAccessible::ListItem || role == QAccessible::Cell || role == QAccessible::Row
           || role == QAccessible::TreeItem;
}

void collectTwins(QAccessibleInterface* node, QStringList& twins)
{
    QMultiHash<QString, QAccessible::Role> seen;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || child->state().invisible)
            continue;
        collectTwins(child, twins);
        const QString name = child->text(QAccessible::Name);
        if (!interactive(child->role()) || itemOfAList(child->role()) || name.isEmpty())
            continue;
        if (seen.contains(name))
            twins << describe(child) + QStringLiteral(": ") + name;
        seen.insert(name, child->role());
    }
}

// An option of a group that another option holds: Tab goes to the chosen
// one, the arrow keys to the others.
bool optionBesideTheChosen(const QWidget* widget)
{
    const auto* option = qobject_cast<const QRadioButton*>(widget);
    if (!option || !option->autoExclusive() || option->isChecked())
        return false;
    const auto siblings = option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return std::any_of(siblings.begin(), siblings.end(), [](const QRadioButton* o) { return o->isChecked(); });
}

// The controls Tab should reach: those that take the keyboard from Tab,
// each counted once (a date picker, not the text box inside it).
QList<QWidget*> tabStops(QWidget& window)
{
    QList<QWidget*> stops;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(&window) || !widget->isEnabled()
            || widget->focusProxy() || widget->window() != &window || optionBesideTheChosen(widget))
            continue;
        const bool inner = std::any_of(stops.begin(), stops.end(), [&](QWidget* s) { return s->isAncestorOf(widget); });
        if (!inner)
            stops << widget;
    }
    stops.removeIf([&](QWidget* widget) {
        return std::any_of(stops.begin(), stops.end(), [&](QWidget* s) { return s != widget && s->isAncestorOf(widget); });
    });
    return stops;
}

// What the user sees of a control and around it, where its focus mark is.
QImage lookOf(QWidget* control)
{
    constexpr int Around = 3;
    return control->parentWidget()->grab(control->geometry().adjusted(-Around, -Around, Around, Around)).toImage();
}

QWidget* stopHolding(const QList<QWidget*>& stops, QWidget* focus)
{
    for (QWidget* stop : stops)
        if (stop == focus || stop->isAncestorOf(focus))
            return stop;
    return nullptr;
}

// The cut captions of `window`: a line is cut where its ink leaves the
// room, wrapped text where a line does.
void collectCut(QWidget& window, QStringList& cut)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        const int margin = label->margin();
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const QFontMetrics metrics = label->fontMetrics();
        const QSize needed =
            label->wordWrap()
                ? metrics.boundingRect(room, Qt::TextWordWrap | Qt::TextShowMnemonic, label->text()).size()
                : QSize(metrics.horizontalAdvance(label->text()), metrics.tightBoundingRect(label->text()).height());
        if (needed.width() > room.width() + 1 || needed.height() > room.height() + 1)
            cut << QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
                       .arg(label->objectName(), label->text())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height());
    }
}

// Tab from the first focus visits every control, and each looks different
// while it has the keyboard.
void collectTabFaults(QWidget& window, QStringList& faults)
{
    const QList<QWidget*> stops = tabStops(window);
    QHash<QWidget*, QImage> focused;
    // Tab steps through the parts of a date (day name, month, day, year) first.
    for (int step = 0; step <= 5 * stops.size(); ++step) {
        if (QWidget* stop = stopHolding(stops, QApplication::focusWidget()); stop && !focused.contains(stop))
            focused.insert(stop, lookOf(stop));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
    }
    for (QWidget* stop : stops) {
        if (!focused.contains(stop)) {
            faults << QStringLiteral("not reached: ") + stop->objectName();
            continue;
        }
        if (stopHolding(stops, QApplication::focusWidget()) == stop)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (lookOf(stop) == focused.value(stop))
            faults << QStringLiteral("no focus shown: ") + stop->objectName();
    }
}

// What `collect` finds in window `index` of every window, opened over the
// main window on a day with an appointment, active, its first step done.
QStringList findingsIn(int index, const std::function<void(QWidget&, QStringList&)>& collect)
{
    test::DayFixture f(Day, Day.addHours(9), QStringLiteral("Pat"));
    store::Recordset<store::Appointment> appointments(f.file.db(), store::queries::appointmentsOnDay(Day));
    store::addAppointment(appointments, Day, 16, {QStringLiteral("Dentist"), 1, false, QStringLiteral("Card")});
    QPointer<startup::mdiStart> main = f.openMainWindow();
    if (!main)
        return {QStringLiteral("no main window")};
    QStringList found;
    const bool opened = test::whileOpen(test::everyWindow()[index], *main, f.services, [&](QWidget& window) {
        window.activateWindow();
        if (!QTest::qWaitFor([&] { return window.isActiveWindow(); }))
            found << QStringLiteral("never active");
        QTest::qWait(50);  // a window's first step after showing fills some captions
        collect(window, found);
    });
    main->closeWithoutAsking();
    if (!opened)
        found << QStringLiteral("did not open");
    return found;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { startup::setUpApplication(); }
    void everyControlHasAName_data() { windowRows(); }
    void everyControlHasAName();
    void siblingsHaveDifferentNames_data() { windowRows(); }
    void siblingsHaveDifferentNames();
    void tabReachesEveryControlAndShowsWhere_data() { windowRows(); }
    void tabReachesEveryControlAndShowsWhere();
    void noTextIsCut_data() { windowRows(); }
    void noTextIsCut();
    void focusMarkStandsOut_data();
    void focusMarkStandsOut();

private:
    void windowRows();
};

void AccessibilityTest::windowRows()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < test::everyWindow().size(); ++i)
        QTest::newRow(qPrintable(test::everyWindow()[i].name)) << int(i);
}

void AccessibilityTest::everyControlHasAName()
{
    QFETCH(int, index);
    const QStringList unnamed = findingsIn(index, [](QWidget& window, QStringList& found) {
        collectUnnamed(QAccessible::queryAccessibleInterface(&window), found);
    });
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
}

void AccessibilityTest::siblingsHaveDifferentNames()
{
    QFETCH(int, index);
    const QStringList twins = findingsIn(index, [](QWidget& window, QStringList& found) {
        collectTwins(QAccessible::queryAccessibleInterface(&window), found);
    });
    QVERIFY2(twins.isEmpty(), qPrintable(twins.join(QStringLiteral("\n"))));
}

void AccessibilityTest::tabReachesEveryControlAndShowsWhere()
{
    QFETCH(int, index);
    const QStringList faults = findingsIn(index, collectTabFaults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

// Every caption fits its control, so that larger text (a desktop font scale,
// QT_SCALE_FACTOR), which scales the windows as a whole, cuts nothing either.
void AccessibilityTest::noTextIsCut()
{
    QFETCH(int, index);
    const QStringList cut = findingsIn(index, collectCut);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

void AccessibilityTest::focusMarkStandsOut_data()
{
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("highlight");
    QTest::newRow("light face, desktop blue") << QColor(239, 239, 239) << QColor(48, 140, 198);
    QTest::newRow("dark face, desktop blue") << QColor(53, 53, 53) << QColor(42, 130, 218);
    QTest::newRow("day view's lavender") << QColor(192, 192, 255) << QColor(48, 140, 198);
    QTest::newRow("dark face, dark highlight") << QColor(40, 40, 40) << QColor(20, 20, 60);
    QTest::newRow("white box, pale highlight") << QColor(255, 255, 255) << QColor(200, 220, 255);
}

// A mark that is not text stands out from what is around it by 3:1.
void AccessibilityTest::focusMarkStandsOut()
{
    QFETCH(QColor, back);
    QFETCH(QColor, highlight);
    QVERIFY(colours::contrastRatio(colours::markOn(back, highlight), back) >= 3.0);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
