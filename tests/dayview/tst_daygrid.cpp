// The day view's grid: loading a day, continuation marks, today's page,
// moving between days, and the main window's quit question.
#include "dayview/frmDisplayDay.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "startup/frmSplash.h"
#include "startup/mdiStart.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "support/DayFixture.h"
#include "support/TestDatabase.h"
#include "support/TestServices.h"
#include "support/WidgetChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace qd;
using dayview::frmDisplayDay;
using test::ticked;

namespace {

// Drives a real frmDisplayDay, alone or inside the main window, against a test calendar file and a
// clock set to nine in the morning of Day. A test first puts its rows in the file and sets the
// shared vars(), because the view takes its date from DisplayDate while it is constructed; then it
// builds the view and compares labels, colours, timers and signals. Modal windows and questions
// are answered by handlers and answers queued before the step that opens them. Tests of an
// unreadable day rename a table, and two of them rename it back to see the view recover.
const Date Day = Date::fromYmd(2001, 3, 15);

// The clock stands at 9:00 on the same date that is displayed, so a view built from an untouched
// fixture shows today.
struct Fixture : test::DayFixture {
    Fixture() : DayFixture(Day, Day.addHours(9)) {}
    // Writes straight to the file through its own recordset, so a view that is already built does
    // not learn of the row until it reloads. The slot number goes into the title, and extra counts
    // the slots covered after the first: slot 2 with extra 3 covers 2 to 5.
    void addAppointment(int slot, int extra, bool struck = false, const QString& details = {})
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(Day));
        store::addAppointment(rs, Day, slot, {QStringLiteral("Title %1").arg(slot), extra, struck, details});
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the one of the same name. Every test makes its own Fixture.
class DayGridTest : public QObject {
    Q_OBJECT
private slots:
    void emptyDay();
    void continuationMarks_data();
    void continuationMarks();
    void struckTitleAndDetails();
    void toDoRows();
    void todayAndOtherDays();
    void headerFlashesThreeTimes();
    void clearRowHighlights();
    void nextDayAcrossYearEnd();
    void previousDayAndReturnToToday();
    void doubleClickOnTheClockReloadsOnce();
    void accessKeysClickTheirButtons_data();
    void accessKeysClickTheirButtons();
    void controlsLieInsideTheWindowWithoutOverlapping();
    void slotsAndRowsAreEvenlySpaced();
    void reloadTimerReloadsTheSameDay();
    void changeOfDateLooksLikeAFreshLoad();
    void unreadableDayKeepsTheLastGoodDay();
    void unreadableFirstDayLeavesTheControls();
    void unreadableDayOffersAnotherCalendar();
    void quitQuestionOnlyWhenTheUserCloses();
};

// Slots are half an hour apart from 6:00a, so slot 12 is noon and slot 28, fourteen hours on, is
// 8:00p.
void DayGridTest::emptyDay()
{
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    QCOMPARE(view.lblApptTime[0]->text(), QStringLiteral("6:00a"));
    QCOMPARE(view.lblApptTime[1]->text(), QStringLiteral("6:30a"));
    QCOMPARE(view.lblApptTime[12]->text(), QStringLiteral("12:00p"));
    QCOMPARE(view.lblApptTime[13]->text(), QStringLiteral("12:30p"));
    QCOMPARE(view.lblApptTime[28]->text(), QStringLiteral("8:00p"));
    // 29 slots, indexes 0 to 28; a free one has neither text nor a details tick.
    for (int i = 0; i < 29; ++i) {
        QVERIFY(view.lblAppt[i]->text().isEmpty());
        QVERIFY(!ticked(view.imgDetails[i]));
    }
    // To-do rows are numbered from one on screen but from zero in code, so row 23 reads 24.
    for (int r = 0; r < 24; ++r) {
        QCOMPARE(view.lblProjectNumber[r]->text(), QString::number(r + 1));
        QVERIFY(view.lblToDoText[r]->text().isEmpty());
        QVERIFY(!ticked(view.imgCompleted[r]) && !ticked(view.imgToDoDetails[r]));
    }
    QCOMPARE(view.lblAppointmentsFor->text(), QStringLiteral("Appointments: Thursday, March 15, 2001"));
    QCOMPARE(view.lblToDoListFor->text(), QStringLiteral("To Do List: Thursday, March 15, 2001"));
    QCOMPARE(view.day().appointments().recordCount(), 0);
}

void DayGridTest::continuationMarks_data()
{
    QTest::addColumn<QList<int>>("appointments");  // slot, extra, slot, extra ...
    QTest::addColumn<QStringList>("expected");     // per slot: "" free, "v" mark, "T" title
    // Starts from 29 empty cells and fills in the slots named, so a slot left out of a row's list
    // is expected to be free rather than unchecked.
    const auto rows = [](std::initializer_list<std::pair<int, const char*>> marks) {
        QStringList cells(29);
        for (const auto& [slot, what] : marks)
            cells[slot] = QString::fromLatin1(what);
        return cells;
    };
    QTest::newRow("span of three") << QList<int>{2, 3} << rows({{2, "T"}, {3, "v"}, {4, "v"}, {5, "v"}});
    // The span from slot 2 reaches slot 5. The title in slot 4 replaces one mark but does not end
    // the span, so slot 5 still carries the mark.
    QTest::newRow("title inside a span") << QList<int>{2, 3, 4, 0}
                                         << rows({{2, "T"}, {3, "v"}, {4, "T"}, {5, "v"}});
    // Slot 26 with five more would reach 31; the marks must stop at 28, the last slot, without
    // touching anything beyond the grid.
    QTest::newRow("span past the last slot") << QList<int>{26, 5} << rows({{26, "T"}, {27, "v"}, {28, "v"}});
    QTest::newRow("single slot") << QList<int>{0, 0} << rows({{0, "T"}});
}

void DayGridTest::continuationMarks()
{
    QFETCH(QList<int>, appointments);
    QFETCH(QStringList, expected);
    Fixture f;
    // The list is flat, a slot followed by its extra count, hence the step of two.
    for (qsizetype i = 0; i < appointments.size(); i += 2)
        f.addAppointment(appointments[i], appointments[i + 1]);
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    for (int s = 0; s < 29; ++s) {
        const QString text = view.lblAppt[s]->text();
        // Reduces each label to the table's letters. Any text other than the mark counts as a
        // title, so which title it is goes unchecked here.
        const QString shown = text.isEmpty() ? QString() : text == store::ContinuationMark ? QStringLiteral("v") : QStringLiteral("T");
        QVERIFY2(shown == expected[s], qPrintable(QStringLiteral("slot %1 shows \"%2\"").arg(s).arg(text)));
    }
}

// The span covers slots 4 to 6, but the strike-out and the details tick belong to the title row
// alone; the continuation rows stay plain.
void DayGridTest::struckTitleAndDetails()
{
    Fixture f;
    f.addAppointment(4, 2, true, QStringLiteral("Notes"));
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    QCOMPARE(view.lblAppt[4]->text(), QStringLiteral("Title 4"));
    QVERIFY(view.lblAppt[4]->font().strikeOut());
    QVERIFY(!view.lblAppt[5]->font().strikeOut());
    QVERIFY(!view.lblAppt[6]->font().strikeOut());
    QVERIFY(ticked(view.imgDetails[4]));
    QVERIFY(!ticked(view.imgDetails[5]));
}

void DayGridTest::toDoRows()
{
    Fixture f;
    store::Recordset<store::ToDoItem> rs(f.file.db(), store::queries::toDosOnDay(Day));
    // Rows 0 and 23 are the two ends of the list, and each sets just one of the two ticks, so
    // swapped columns would show up.
    store::addToDo(rs, Day, 0, {QStringLiteral("Call plumber"), true, {}});
    store::addToDo(rs, Day, 23, {QStringLiteral("Pay rent"), false, QStringLiteral("By cheque")});
    // An item of the next day in the same file; row 5 has to stay empty because the view shows Day
    // only.
    store::addToDo(rs, Day.addDays(1), 5, {QStringLiteral("Tomorrow"), false, {}});
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    QCOMPARE(view.lblToDoText[0]->text(), QStringLiteral("Call plumber"));
    QVERIFY(ticked(view.imgCompleted[0]) && !ticked(view.imgToDoDetails[0]));
    QCOMPARE(view.lblToDoText[23]->text(), QStringLiteral("Pay rent"));
    QVERIFY(!ticked(view.imgCompleted[23]) && ticked(view.imgToDoDetails[23]));
    QVERIFY(view.lblToDoText[5]->text().isEmpty());
}

void DayGridTest::todayAndOtherDays()
{
    Fixture f;
    {
        // The inner braces destroy this view before the clock and the adjustment are changed for
        // the next one.
        frmDisplayDay today(f.file.db(), f.settings, nullptr);
        QVERIFY(today.showsToday());
        QVERIFY(today.imgReminderStatus->isVisibleTo(&today));
        QVERIFY(today.lblReminderAdjust->isVisibleTo(&today));
        QVERIFY(today.lblNow->toolTip().isEmpty());
    }
    // By the calendar clock: 22:30 plus three hours is already tomorrow.
    f.services.clock.time = Day.addDays(-1).addHours(22).addMinutes(30);
    // March 14, 22:30 becomes March 15, 1:30. DisplayDate is still March 15, so showsToday() holds
    // only if the adjustment is counted in.
    vars().TimeAdjustHours = 3;
    frmDisplayDay adjusted(f.file.db(), f.settings, nullptr);
    QVERIFY(adjusted.showsToday());

    // Five days on, with the adjustment still in force: the reminder controls are hidden and the
    // clock label explains how to get back.
    vars().DisplayDate = Day.addDays(5);
    frmDisplayDay other(f.file.db(), f.settings, nullptr);
    QVERIFY(!other.showsToday());
    QVERIFY(!other.imgReminderStatus->isVisibleTo(&other));
    QVERIFY(!other.lblReminderAdjust->isVisibleTo(&other));
    QCOMPARE(other.lblNow->toolTip(), QStringLiteral("Double click here to return to current date"));
}

void DayGridTest::headerFlashesThreeTimes()
{
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    QVERIFY(view.Timer3->isActive());
    const QColor normal = view.lblAppointmentsFor->palette().color(QPalette::WindowText);
    QList<bool> grey;
    for (int i = 0; i < 7; ++i) {
        // Emits the timer's signal directly, so the seven steps run one after the other without
        // waiting for the interval.
        QMetaObject::invokeMethod(view.Timer3, "timeout");
        grey << (view.lblAppointmentsFor->palette().color(QPalette::WindowText) != normal);
        QCOMPARE(view.lblToDoListFor->palette().color(QPalette::WindowText),
                 view.lblAppointmentsFor->palette().color(QPalette::WindowText));
    }
    // Grey on ticks one, three and five makes three flashes. The seventh tick leaves the normal
    // colour in place, and by then the timer has stopped itself.
    QCOMPARE(grey, (QList<bool>{true, false, true, false, true, false, false}));
    QVERIFY(!view.Timer3->isActive());
}

void DayGridTest::clearRowHighlights()
{
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    // Taken from an untouched slot before anything is coloured. It serves for all three kinds of
    // label, so they must share one normal background.
    const QColor normal = view.lblAppt[0]->palette().color(QPalette::Window);
    // One label of each kind that can be highlighted: slot text, to-do text and to-do number.
    for (QLabel* row : {view.lblAppt[7], view.lblToDoText[3], view.lblProjectNumber[3]}) {
        QPalette p = row->palette();
        p.setColor(QPalette::Window, frmDisplayDay::highlightColour());
        row->setPalette(p);
    }
    view.ClearRowHighlights();
    QCOMPARE(view.lblAppt[7]->palette().color(QPalette::Window), normal);
    QCOMPARE(view.lblToDoText[3]->palette().color(QPalette::Window), normal);
    QCOMPARE(view.lblProjectNumber[3]->palette().color(QPalette::Window), normal);
}

void DayGridTest::nextDayAcrossYearEnd()
{
    Fixture f;
    vars().DisplayDate = Date::fromYmd(2001, 12, 31);
    // A jump to a search hit is left waiting; moving to another day by button must drop it. A
    // timed reload keeps it, as reloadTimerReloadsTheSameDay checks.
    vars().SearchJumpPending = true;
    startup::mdiStart* main = f.openMainWindow();
    QVERIFY(main);
    frmDisplayDay* view = main->dayView();
    QTest::mouseClick(view->cmdNext, Qt::LeftButton);
    QCOMPARE(vars().DisplayDate, Date::fromYmd(2002, 1, 1));
    QVERIFY(!vars().SearchJumpPending);
    // The main window keeps the same view object and loads the new day into it, so pointers to the
    // view survive a change of day.
    QCOMPARE(main->dayView(), view);
    QCOMPARE(view->lblAppointmentsFor->text(), QStringLiteral("Appointments: Tuesday, January 1, 2002"));
    QCOMPARE(view->geometry(), QRect(0, 0, 771, 518));
    // Closes without the quit question, for which no answer has been queued.
    main->closeWithoutAsking();
}

void DayGridTest::previousDayAndReturnToToday()
{
    Fixture f;
    startup::mdiStart* main = f.openMainWindow();
    frmDisplayDay* view = main->dayView();
    QTest::mouseClick(view->cmdPrevious, Qt::LeftButton);
    QCOMPARE(view->lblAppointmentsFor->text(), QStringLiteral("Appointments: Wednesday, March 14, 2001"));
    QVERIFY(!view->showsToday());

    QTest::mouseDClick(view->lblNow, Qt::LeftButton);
    QVERIFY(view->showsToday());
    QCOMPARE(vars().DisplayDate, Day);

    // Only the shared date moves here; the view itself is not told. The double click on the frame
    // must still set DisplayDate back to Day.
    vars().DisplayDate = Day.addDays(-40);
    QTest::mouseDClick(view->Frame1, Qt::LeftButton);
    QCOMPARE(vars().DisplayDate, Day);
    QCOMPARE(view->lblAppointmentsFor->text(), QStringLiteral("Appointments: Thursday, March 15, 2001"));
    main->closeWithoutAsking();
}

void DayGridTest::doubleClickOnTheClockReloadsOnce()
{
    Fixture f;
    vars().DisplayDate = Day.addDays(3);
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    // Connected after the constructor has loaded the first day, so the count holds only loads
    // caused by the double click.
    QSignalSpy loads(&view, &frmDisplayDay::dayLoaded);
    QTest::mouseDClick(view.lblNow, Qt::LeftButton);
    QCOMPARE(loads.size(), 1);
    QCOMPARE(vars().DisplayDate, Day);
}

// Each row pairs a key with the object name of its button; the test finds the button by that name,
// so renaming the object breaks the row.
void DayGridTest::accessKeysClickTheirButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Alt+V") << int(Qt::Key_V) << "cmdPrevious";
    QTest::newRow("Alt+M") << int(Qt::Key_M) << "cmdMonth";
    QTest::newRow("Alt+X") << int(Qt::Key_X) << "cmdNext";
    QTest::newRow("Alt+S") << int(Qt::Key_S) << "Command1";
    QTest::newRow("Alt+W") << int(Qt::Key_W) << "cmdWeekAtaGlance";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "cmdHelp";
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "cmdFile";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << "cmdPrint";
}

void DayGridTest::accessKeysClickTheirButtons()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    Fixture f;
    startup::mdiStart* main = f.openMainWindow();
    // Qt delivers shortcuts only in the active window, so the key must not be sent before
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(main));
    auto* target = main->dayView()->findChild<QToolButton*>(button);
    QVERIFY(target);
    QSignalSpy clicks(target, &QToolButton::clicked);
    // The click opens a modal window. The handler is queued before the key is sent, because it has
    // to be there when the window appears.
    if (button == QLatin1String("cmdFile"))
        f.services.modal.handlers.push_back([](QWidget& fileWindow) { fileWindow.close(); });
    // The print button asks which print first; closing the choice prints nothing.
    if (button == u"cmdPrint")
        f.services.modal.handlers.push_back([](QWidget& choice) { choice.close(); });
    // Sent to the main window rather than the button, so the click can come only from the
    // shortcut.
    QTest::keyClick(main, Qt::Key(key), Qt::AltModifier);
    QTRY_COMPARE(clicks.size(), 1);
    main->closeWithoutAsking();
}

// The controls of the day view in the view's coordinates; frames, bands
// and rules only group or underline them. The title label shows only in the
// printed picture, in place of the buttons.
QList<QPair<QString, QRect>> controlPlaces(const frmDisplayDay& view)
{
    QList<QPair<QString, QRect>> places;
    for (const QWidget* child : view.findChildren<QWidget*>()) {
        // The class name is that of the most derived class, so plain frames are skipped while
        // labels, which inherit QFrame, are kept.
        const QByteArray kind = child->metaObject()->className();
        if (kind == "QFrame" || kind == "QGroupBox" || child->objectName().isEmpty() || child == view.lblQuilldayLabel)
            continue;
        // A child's own position is relative to its parent, so one inside a frame is mapped to the
        // view before places are compared.
        places.append({child->objectName(), QRect(child->mapTo(&view, QPoint(0, 0)), child->size())});
    }
    return places;
}

void DayGridTest::controlsLieInsideTheWindowWithoutOverlapping()
{
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    const QList<QPair<QString, QRect>> places = controlPlaces(view);
    // Three controls for each slot and four for each to-do row. Without this floor an empty list
    // would pass the loops below unchecked.
    QVERIFY(places.size() >= 3 * store::AppointmentSlots + 4 * store::ToDoRows);
    for (const auto& [name, place] : places)
        QVERIFY2(view.rect().contains(place), qPrintable(name));
    // Neighbouring rows and boxes share their one-pixel border, and no more.
    for (qsizetype i = 0; i < places.size(); ++i)
        for (qsizetype j = i + 1; j < places.size(); ++j) {
            // Two boxes may share a strip one pixel wide or one pixel high; a shared area of two
            // by two or more fails. The inner loop starts at i + 1, so each pair is tested once.
            const QRect shared = places[i].second.intersected(places[j].second);
            QVERIFY2(shared.isEmpty() || shared.width() <= 1 || shared.height() <= 1,
                     qPrintable(places[i].first + QStringLiteral(" overlaps ") + places[j].first));
        }
}

void DayGridTest::slotsAndRowsAreEvenlySpaced()
{
    Fixture f;
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    // Collects the distances between neighbours in a set. An even column leaves a single value, so
    // one comparison checks both evenness and the distance itself.
    const auto pitchOf = [](const auto& column) {
        QList<int> steps;
        for (std::size_t i = 1; i < column.size(); ++i)
            steps << column[i]->y() - column[i - 1]->y();
        return QSet<int>(steps.begin(), steps.end());
    };
    QCOMPARE(pitchOf(view.lblAppt), QSet<int>{px(240)});
    QCOMPARE(pitchOf(view.lblToDoText), QSet<int>{px(240)});
    // The details tick may sit lower than the top of its slot but not above it, whereas the time
    // label must line up exactly.
    for (int i = 0; i < store::AppointmentSlots; ++i)
        QVERIFY(view.lblApptTime[i]->y() == view.lblAppt[i]->y() && view.imgDetails[i]->y() >= view.lblAppt[i]->y());
    for (int r = 0; r < store::ToDoRows; ++r)
        QVERIFY(view.lblProjectNumber[r]->y() == view.lblToDoText[r]->y()
                && view.imgCompleted[r]->y() == view.lblToDoText[r]->y()
                && view.imgToDoDetails[r]->y() == view.lblToDoText[r]->y());
}

void DayGridTest::reloadTimerReloadsTheSameDay()
{
    Fixture f;
    startup::mdiStart* main = f.openMainWindow();
    QTRY_VERIFY(main->dayView()->Timer1->isActive());  // the first showing is done
    f.addAppointment(8, 0);  // written behind the view's back
    vars().ChangingTime = true;
    vars().SearchJumpPending = true;  // a to-do hit in row 3
    vars().SearchHitsAreAppointments = false;
    vars().SearchHitRows[0] = 3;
    // The pending jump opens the to-do editor after the reload; this closes it.
    f.services.modal.handlers.push_back([](QWidget& editor) { editor.close(); });
    frmDisplayDay* view = main->dayView();
    // The timer runs for real here, so the results are waited for.
    view->Timer5->start();
    QTRY_COMPARE(view->lblAppt[8]->text(), QStringLiteral("Title 8"));
    // The reload also ends the time change that was marked as under way.
    QVERIFY(!vars().ChangingTime);
    // A reload keeps a pending jump: its editor opens again after the showing.
    QTRY_COMPARE(f.services.modal.shown, QStringList{QStringLiteral("frmEditToDo")});
    QVERIFY(vars().SearchJumpPending);
    main->closeWithoutAsking();
}

// Everything a person or another window can see of the view's controls and
// timers, one line per object in creation order.
QStringList lookOf(const frmDisplayDay& view)
{
    QStringList look{QStringLiteral("today %1").arg(view.showsToday())};
    // The search goes through nested children too, and the order is part of the result: a control
    // missing, added or created in another order makes two looks differ.
    for (const QObject* object : view.findChildren<QObject*>()) {
        // A label that has had the keyboard keeps Qt's text machinery: not part of its look.
        if (!object->isWidgetType() && !qobject_cast<const QTimer*>(object) && object->objectName().isEmpty())
            continue;
        QStringList line{object->objectName(), QString::fromLatin1(object->metaObject()->className())};
        // A timer left running, or running at another interval, counts as a difference even when
        // nothing on screen shows it.
        if (const auto* timer = qobject_cast<const QTimer*>(object))
            line << QString::number(timer->isActive()) << QString::number(timer->interval());
        if (const auto* widget = qobject_cast<const QWidget*>(object)) {
            for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                                             QPalette::ButtonText, QPalette::Base})
                line << widget->palette().color(role).name(QColor::HexArgb);
            // Asks for visibility relative to the view, because isVisible() is false for every
            // child of a window that has not been shown.
            line << QString::number(widget->autoFillBackground()) << QString::number(widget->isVisibleTo(&view))
                 << QString::number(widget->isEnabled()) << widget->toolTip() << widget->font().toString()
                 << QString::number(widget->cursor().shape());
        }
        // The cache key identifies the pixmap's data, not its looks: labels match only if they
        // share one picture, and equal pictures loaded separately would differ.
        if (const auto* label = qobject_cast<const QLabel*>(object))
            line << label->text() << QString::number(label->pixmap().cacheKey());
        if (const auto* button = qobject_cast<const QAbstractButton*>(object))
            line << button->text() << QString::number(button->icon().cacheKey());
        look << line.join(u'|');
    }
    return look;
}

// One view is used, marked and moved from day to day; after each move it must match a view newly
// built for that date.
void DayGridTest::changeOfDateLooksLikeAFreshLoad()
{
    Fixture f;
    // Slots 0 to 3 are one struck span with another title inside at slot 2, and the appointment at
    // 26 runs past the end, so clearing and redrawing meet the awkward cases.
    f.addAppointment(0, 3, true, QStringLiteral("Notes"));
    f.addAppointment(2, 0);
    f.addAppointment(26, 5, false, QStringLiteral("More"));
    store::Recordset<store::ToDoItem> items(f.file.db(), store::queries::toDosOnDay(Day));
    store::addToDo(items, Day, 0, {QStringLiteral("Done"), true, QStringLiteral("Details")});
    store::addToDo(items, Day, 23, {QStringLiteral("Last"), false, {}});
    store::Recordset<store::Appointment> later(f.file.db(), store::queries::appointmentsOnDay(Day.addDays(2)));
    store::addAppointment(later, Day.addDays(2), 5, {QStringLiteral("Later"), 1, false, {}});

    frmDisplayDay reused(f.file.db(), f.settings, nullptr);
    // Leave marks of use on the first day: highlights, a flash, edits drawn by an editor.
    reused.openSlot(7);
    reused.openToDoRow(4);
    // Mimics a reminder flashing on slot 2: the row is remembered and its text coloured. Neither
    // may show after the date changes.
    vars().RemindedRow = 2;
    setTextColour(reused.lblAppt[2], Qt::red);
    // A single tick leaves the two headers grey, in the middle of a flash.
    QMetaObject::invokeMethod(reused.Timer3, "timeout");
    // These go through the model, which writes them to the file, so the fresh view shows them too
    // when the loop comes back to Day.
    reused.day().addAppointment(9, {QStringLiteral("Drawn"), 0, true, QStringLiteral("Details")});
    reused.day().addToDo(10, {QStringLiteral("Drawn"), true, QStringLiteral("Details")});
    // Leaves a reload pending; lookOf would report the timer if it ran on after the change of
    // date.
    reused.Timer5->start();
    vars().TypedDigits = QStringLiteral("12");

    // Goes through an empty day, one with a single appointment, the full day, an empty one a month
    // back and the full day again, so rows have to be both cleared and refilled.
    for (const Date day : {Day.addDays(1), Day.addDays(2), Day, Day.addDays(-30), Day}) {
        reused.showDate(day);
        const QStringList reusedLook = lookOf(reused);
        // Both views share vars(), so the typed digits are noted before the fresh view's
        // constructor can change them.
        const QString typed = vars().TypedDigits;
        // Takes its date from DisplayDate, so the looks can agree only if showDate has stored the
        // new day there.
        frmDisplayDay fresh(f.file.db(), f.settings, nullptr);
        QCOMPARE(reusedLook, lookOf(fresh));
        QCOMPARE(typed, vars().TypedDigits);
        // On Day, slot 3 is a continuation row of the span from slot 0; on the other dates slot 0
        // is free.
        reused.openSlot(day == Day ? 3 : 0);  // used again before the next change
    }
}

void DayGridTest::unreadableDayKeepsTheLastGoodDay()
{
    Fixture f;
    f.addAppointment(4, 0);
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    // Only the to-do table goes missing; the appointments can still be read. A day that is half
    // loaded must therefore not replace the one on screen.
    f.file.execute(QStringLiteral("ALTER TABLE ToDo RENAME TO Elsewhere"));
    QSignalSpy loads(&view, &frmDisplayDay::dayLoaded);
    QSignalSpy unreadable(&view, &frmDisplayDay::dayUnreadable);

    view.nextDay();

    // Waits for the signal, which may come from the event loop after nextDay has returned.
    QTRY_COMPARE(unreadable.size(), 1);
    QVERIFY(unreadable[0][0].toString().contains(f.file.path()));
    // The shared date goes back together with the view, so the two still agree after the failed
    // move.
    QCOMPARE(vars().DisplayDate, Day);
    QCOMPARE(view.lblAppointmentsFor->text(), QStringLiteral("Appointments: Thursday, March 15, 2001"));
    QCOMPARE(view.lblAppt[4]->text(), QStringLiteral("Title 4"));
    QCOMPARE(loads.size(), 0);

    f.file.execute(QStringLiteral("ALTER TABLE Elsewhere RENAME TO ToDo"));
    // Lands on March 16, not 17: the failed attempt did not count as a step.
    view.nextDay();
    QCOMPARE(view.lblAppointmentsFor->text(), QStringLiteral("Appointments: Friday, March 16, 2001"));
}

void DayGridTest::unreadableFirstDayLeavesTheControls()
{
    Fixture f;
    // Done before the view is built, so there is no earlier good day to fall back on; the header
    // still names the date asked for.
    f.file.execute(QStringLiteral("ALTER TABLE Appointments RENAME TO Elsewhere"));
    frmDisplayDay view(f.file.db(), f.settings, nullptr);
    QSignalSpy unreadable(&view, &frmDisplayDay::dayUnreadable);
    QTRY_COMPARE(unreadable.size(), 1);  // sent once the constructor has returned
    QCOMPARE(view.lblAppointmentsFor->text(), QStringLiteral("Appointments: Thursday, March 15, 2001"));
    QSignalSpy requests(&view, &frmDisplayDay::appointmentRequested);
    view.openSlot(3);  // nothing to edit: the day's entries are unknown
    QCOMPARE(requests.size(), 0);

    f.file.execute(QStringLiteral("ALTER TABLE Elsewhere RENAME TO Appointments"));
    // A later successful load makes the slots editable again, and the same call now sends its
    // request.
    view.nextDay();
    view.openSlot(3);
    QCOMPARE(requests.size(), 1);
}

// The main window offers the start-up's way out: another calendar, or a back-up.
void DayGridTest::unreadableDayOffersAnotherCalendar()
{
    Fixture f;
    // The main window is deleted during the test; the QPointer turns null then, which is what the
    // wait below looks for.
    QPointer<startup::mdiStart> main = f.openMainWindow();
    f.file.execute(QStringLiteral("ALTER TABLE ToDo RENAME TO Elsewhere"));
    // Used in order: No to the first question keeps the main window open, Yes to the second gives
    // it up for the start-up window.
    f.services.dialogs.answers = {platform::Answer::No, platform::Answer::Yes};

    main->dayView()->nextDay();
    QTRY_COMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Cannot read database"));
    QCOMPARE(f.services.dialogs.messages[0].buttons, platform::Buttons::YesNo);
    QVERIFY(main && main->isVisible());

    main->dayView()->nextDay();
    QTRY_VERIFY(!main);
    const auto windows = QApplication::topLevelWidgets();
    // The test is handed no pointer to the new window, so it is looked up among the top-level
    // widgets by object name.
    const auto found = std::find_if(windows.begin(), windows.end(), [](QWidget* w) {
        return w->objectName() == QLatin1String("frmSplash") && w->isVisible();
    });
    QVERIFY(found != windows.end());
    auto* splash = qobject_cast<startup::frmSplash*>(*found);
    QVERIFY(splash && splash->locationRefused());
    QCOMPARE(splash->lblstrDBLocation->text(), f.file.path());
    // Stopped first so that the start-up window's timer does not fire while the test closes it.
    splash->Timer1->stop();
    splash->close();
}

void DayGridTest::quitQuestionOnlyWhenTheUserCloses()
{
    Fixture f;
    startup::mdiStart* main = f.openMainWindow();
    QPointer<startup::mdiStart> guard(main);
    // A single answer is queued, for the single question expected from close().
    f.services.dialogs.answers = {platform::Answer::No};
    main->close();
    QVERIFY(main->isVisible());
    QCOMPARE(f.services.dialogs.messages.size(), size_t(1));
    QCOMPARE(f.services.dialogs.messages[0].text, QStringLiteral("Do you want to quit Quillday?"));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Confirm Quit"));
    QCOMPARE(f.services.dialogs.messages[0].buttons, platform::Buttons::YesNo);

    // Closing from the program asks nothing: the message count stays at one.
    main->closeWithoutAsking();
    QCOMPARE(f.services.dialogs.messages.size(), size_t(1));
    // Deletion may wait for the event loop, so it is polled for; after it instance() must no
    // longer return the window.
    QTRY_VERIFY(!guard);
    QVERIFY(!startup::mdiStart::instance());
}

// Supplies main() with a QApplication, which the widgets need.
QTEST_MAIN(DayGridTest)
#include "tst_daygrid.moc"
