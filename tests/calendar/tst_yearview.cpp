// The year view: months marked by their entries, stepping years, and the
// month view opened by a click or by the first letters of a month's name.
#include "calendar/frmMonth.h"
#include "calendar/frmYear.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/ProgramVariables.h"
#include "shared/TypedKeys.h"
#include "shared/WidgetLook.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "support/DayFixture.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace qd;
using calendar::frmMonth;
using calendar::frmYear;

namespace {

// The day on show and the clock both stand at 15 March 2001, and YearViewYear is set before open()
// runs, so a test begins in 2001 unless it writes another year itself.
struct Fixture : test::DayFixture {
    Fixture() : DayFixture(Date::fromYmd(2001, 3, 15), Date::fromYmd(2001, 3, 15))
    {
        vars().YearViewYear = 2001;
    }
    frmYear* open()
    {
        // The view receives a callable that reaches the database through this, so the callable
        // must not run once the fixture is gone.
        return frmYear::open([this] { return &file.db(); });
    }
    void addAppointment(Date day)
    {
        // The recordset covers just the day being written. Slot 0 and the title carry no meaning
        // for these tests, which look only at which day or month holds an entry.
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(day));
        store::addAppointment(rs, day, 0, {QStringLiteral("Meeting"), 0, false, {}});
    }
    void addToDo(Date day)
    {
        store::Recordset<store::ToDoItem> rs(file.db(), store::queries::toDosOnDay(day));
        store::addToDo(rs, day, 0, {QStringLiteral("Call"), false, {}});
    }
};

bool isMarked(const QWidget* label)
{
    // A mark is two signs together, yellow text and an underline; one without the other does not
    // count.
    return textColour(label) == colours::vbYellow && label->font().underline();
}

// The months marked, January = 1.
QList<int> markedMonths(const frmYear& view)
{
    // A label that is neither fully marked nor fully plain adds its month as a negative number. If
    // March were yellow but not underlined the list would hold -3, and a comparison with {3, 7}
    // would fail instead of passing over the half-drawn label.
    QList<int> marked;
    for (int m = 1; m <= 12; ++m) {
        const QLabel* label = view.lblMonth[std::size_t(m - 1)];
        if (isMarked(label))
            marked << m;
        else if (textColour(label) != calendar::UnmarkedText || label->font().underline())
            marked << -m;  // neither look
    }
    return marked;
}

frmMonth* shownMonthView()
{
    // The month view is opened by the year view and no pointer comes back to the test, so it is
    // looked for among the application's windows. Hidden ones are passed over, and null means that
    // none is on screen.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<frmMonth*>(window); shown && shown->isVisible())
            return shown;
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test, except cleanup(), which it calls after every test and
// every data row, and typedLetters_data(), which supplies the rows for typedLetters().
class YearViewTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void marksAndYearSteps();
    void stepsStopAtTheCalendarsEnds();
    void clickOpensTheMonth();
    void typedLetters_data();
    void typedLetters();
    void hoverFollowsTheMouse();
};

void YearViewTest::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
    // Deletions put off with deleteLater() wait for an event loop. Carrying them out here keeps a
    // closed window from lingering among the top-level widgets that the next test searches.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void YearViewTest::marksAndYearSteps()
{
    Fixture f;
    f.addAppointment(Date::fromYmd(2001, 3, 31));
    f.addToDo(Date::fromYmd(2001, 7, 1));  // a month of to-do items only
    // These two entries lie one day outside 2001 on either side. They must not mark December or
    // January of 2001, yet must appear once the view steps to their own years.
    f.addAppointment(Date::fromYmd(2000, 12, 31));
    f.addToDo(Date::fromYmd(2002, 1, 1));
    frmYear* view = f.open();

    QCOMPARE(view->windowTitle(), QStringLiteral("2001   Quillday"));
    QCOMPARE(view->lblYear->text(), QStringLiteral("2001"));
    QCOMPARE(view->lblMonth[0]->text(), QStringLiteral("January"));
    QCOMPARE(view->lblMonth[11]->text(), QStringLiteral("December"));
    QCOMPARE(markedMonths(*view), (QList<int>{3, 7}));

    test::click(view->cmdBack);
    QCOMPARE(int(vars().YearViewYear), 2000);
    QCOMPARE(view->windowTitle(), QStringLiteral("2000   Quillday"));
    QCOMPARE(markedMonths(*view), (QList<int>{12}));
    // Two steps lead from 2000 through 2001 to 2002, where only the to-do item of 1 January is
    // left to mark.
    test::click(view->cmdFwd);
    test::click(view->cmdFwd);
    QCOMPARE(view->lblYear->text(), QStringLiteral("2002"));
    QCOMPARE(markedMonths(*view), (QList<int>{1}));
}

void YearViewTest::stepsStopAtTheCalendarsEnds()
{
    Fixture f;
    // The years run from 100 to 9999, and a step beyond either end must leave YearViewYear as it
    // was.
    vars().YearViewYear = 100;
    frmYear* view = f.open();
    test::click(view->cmdBack);
    QCOMPARE(int(vars().YearViewYear), 100);
    // The variable is changed behind the view's back, without a redraw. The label therefore still
    // reads 100 at the end, which shows that a refused step does not repaint.
    vars().YearViewYear = 9999;
    test::click(view->cmdFwd);
    QCOMPARE(int(vars().YearViewYear), 9999);
    QCOMPARE(view->lblYear->text(), QStringLiteral("100"));  // no step, so nothing drawn anew
}

void YearViewTest::clickOpensTheMonth()
{
    Fixture f;
    f.addAppointment(Date::fromYmd(2001, 5, 9));
    QPointer<frmYear> view = f.open();
    // Labels count from 0, so index 4 is May.
    test::click(view->lblMonth[4]);

    QVERIFY(!view->isVisible());
    // The month is kept as the date of its first day, whichever day holds the entry.
    QCOMPARE(vars().MonthViewMonth, Date::fromYmd(2001, 5, 1));
    frmMonth* month = shownMonthView();
    QVERIFY(month);
    QCOMPARE(month->lblMonth->text(), QStringLiteral("May"));
    // DayCell turns a day, counted from 0, into the index of its label in the grid; entry 8 is the
    // 9th, the day of the appointment.
    QVERIFY(isMarked(month->lblDay[month->DayCell[8]]));  // read from the same calendar
}

void YearViewTest::typedLetters_data()
{
    QTest::addColumn<QString>("keys");  // "|": a pause in which the letters expire
    QTest::addColumn<int>("month");     // 0: none opens
    QTest::addColumn<QString>("buffer");

    // Each entry is the shortest run of letters that settles on one month. F is enough for
    // February, while March and May share MA and need a third letter, as do June and July after
    // JU.
    const char* names[] = {"JA", "F", "MAR", "AP", "MAY", "JUN", "JUL", "AU", "S", "O", "N", "D"};
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("%s", names[m - 1]) << QString::fromLatin1(names[m - 1]) << m << QString();
    QTest::newRow("lower case mar") << QStringLiteral("mar") << 3 << QString();
    QTest::newRow("M A waits for the next letter") << QStringLiteral("MA") << 0 << QStringLiteral("MA");
    // The pause drops the J, and no month begins with U or L, so nothing opens and nothing stays
    // in the buffer.
    QTest::newRow("J, a pause, U L: nothing") << QStringLiteral("J|UL") << 0 << QString();
    QTest::newRow("Y alone is emptied") << QStringLiteral("Y") << 0 << QString();
    QTest::newRow("J U waits, then N opens June") << QStringLiteral("JUN") << 6 << QString();
    // Keys that cannot continue a name are ignored rather than clearing what came before, so the J
    // is still waiting.
    QTest::newRow("X and digits change nothing") << QStringLiteral("JX5") << 0 << QStringLiteral("J");
}

void YearViewTest::typedLetters()
{
    QFETCH(QString, keys);
    QFETCH(int, month);
    QFETCH(QString, buffer);
    Fixture f;
    QPointer<frmYear> view = f.open();
    for (const QChar key : keys) {
        // The expiry timer's signal is raised by hand, which gives the effect of a pause without
        // waiting for one.
        if (key == u'|')
            QMetaObject::invokeMethod(TypedKeys::instance().Timer6, "timeout");
        else
            QTest::keyClicks(view, QString(key));
    }

    // The year view gives way to the month view only when a month is found; otherwise it must stay
    // on screen.
    QCOMPARE(view->isVisible(), month == 0);
    frmMonth* opened = shownMonthView();
    QCOMPARE(opened != nullptr, month != 0);
    if (month)
        QCOMPARE(vars().MonthViewMonth, Date::fromYmd(2001, unsigned(month), 1));
    // TypedDigits holds the letters here. The timer may run only while some are pending, so an
    // empty buffer and a stopped timer go together.
    QCOMPARE(vars().TypedDigits, buffer);
    QCOMPARE(TypedKeys::instance().Timer6->isActive(), !buffer.isEmpty());
}

void YearViewTest::hoverFollowsTheMouse()
{
    Fixture f;
    frmYear* view = f.open();
    const auto back = [](const QWidget* label) { return label->palette().color(QPalette::Window); };
    test::moveOver(view->lblMonth[2]);
    QCOMPARE(back(view->lblMonth[2]), colours::vbMagenta);
    // Moving straight to a neighbour must also restore the label just left, so that no two months
    // look lit at once.
    test::moveOver(view->lblMonth[3]);
    QCOMPARE(back(view->lblMonth[2]), colours::vbBlue);
    QCOMPARE(back(view->lblMonth[3]), colours::vbMagenta);
    // Over the view's own background no month is under the mouse, and all twelve must be blue
    // again.
    test::moveOver(view);
    for (const QLabel* label : view->lblMonth)
        QCOMPARE(back(label), colours::vbBlue);
}

QTEST_MAIN(YearViewTest)
#include "tst_yearview.moc"
