// The three reminder windows: their looks, the snooze list, the answers and
// the variables they leave, the chimes and the flashing icon, the return
// offer closing itself, and a reminder staying open through its re-raise
// under the real modal wait.
#include "platform/Services.h"
#include "platform/qt/QtModalRunner.h"
#include "reminders/SnoozeMinutesList.h"
#include "reminders/frmReminder.h"
#include "reminders/frmReturnToToday.h"
#include "reminders/frmSnoozeReminder.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "support/TestServices.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qd;
using namespace qd::reminders;
using test::click;

namespace {

// The day view joins the time line and the title with a bare CR.
const QString Reminder = QStringLiteral("2:30p appointment: \rDentist");
// What the labels are expected to show for the text above: the CR has become a line feed.
const QString ShownReminder = QStringLiteral("2:30p appointment: \nDentist");
// Put into SnoozeText before a window opens, so that a test can tell whether the window replaced
// the text or left it alone.
const QString EarlierReminder = QStringLiteral("9:00a appointment: \rStaff meeting");

// Answers are compared as names, so the data tables can hold them as strings, a failure prints
// readably, and open() can return one type for three different enums.
QString answerName(ReminderAnswer answer)
{
    switch (answer) {
    case ReminderAnswer::Dismissed: return QStringLiteral("Dismissed");
    case ReminderAnswer::Snoozed: return QStringLiteral("Snoozed");
    case ReminderAnswer::StruckOut: return QStringLiteral("StruckOut");
    }
    // Reached only by a value outside the three enumerators. The empty name matches none of the
    // expected answers.
    return {};
}

QString answerName(SnoozeAnswer answer)
{
    return answer == SnoozeAnswer::Snoozed ? QStringLiteral("Snoozed") : QStringLiteral("Cancelled");
}

QString answerName(ReturnAnswer answer)
{
    return answer == ReturnAnswer::Stay ? QStringLiteral("Stay") : QStringLiteral("Return");
}

// Opens the window called `window` (frmReminder showing `text`); `handler`
// works it. The name of the answer.
QString open(test::TestServices& services, const QString& window, std::function<void(QWidget&)> handler,
             const QString& text = Reminder)
{
    // The handler has to be queued before the window opens, because the calls below return only
    // once there is an answer.
    services.modal.handlers.push_back(std::move(handler));
    if (window == u"frmReminder")
        return answerName(frmReminder::remind(text));
    // No text is passed here: this window takes its text from vars().SnoozeText, which a test sets
    // beforehand or an earlier snooze leaves behind.
    if (window == u"frmSnoozeReminder")
        return answerName(frmSnoozeReminder::remind());
    // Any name other than the two above ends up here, so a new window needs its own branch before
    // this line.
    return answerName(frmReturnToToday::ask());
}

// Moments are compared as text, which leaves out anything finer than a second and prints readably
// when a test fails.
QString moment(Date value)
{
    return Format(value, u"m/d/yyyy h:Nn:Ss");
}

// 'C' the computer icon, 'H' the hourglass, '?' anything else.
char iconShown(const QWidget& window)
{
    const QIcon icon = window.windowIcon();
    // The cache key matches only for copies of the same QIcon, so the window must use the shared
    // icon itself. The hourglass is a pixmap, so it is compared by its pixels at its own size
    // instead.
    if (icon.cacheKey() == pictures::computerIcon().cacheKey())
        return 'C';
    const QPixmap hourglass = pictures::hourglassIcon();
    return icon.pixmap(hourglass.size()).toImage() == hourglass.toImage() ? 'H' : '?';
}

void tick(QTimer* timer)
{
    // QTimer's timeout is a private signal that other code cannot emit, so it is invoked by name.
    // The connected slots run before this returns. The timer need not be running, and its active
    // state is not changed by the call itself.
    QMetaObject::invokeMethod(timer, "timeout");
}

QListWidgetItem* selectedEntry(const QListWidget* list)
{
    // Null stands for no selection as well as for several entries, so a non-null result means
    // exactly one entry is selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? selected.front() : nullptr;
}

void ctrlClick(QListWidget* list, QListWidgetItem* item)
{
    // An entry scrolled out of view has its rectangle outside the viewport, and a click there
    // would miss it. The viewport, not the list, is the widget that takes the mouse events.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(item).center());
}

// The press and release before the double click, as a person's double click
// gives them.
void doubleClick(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

}  // namespace

// Qt Test runs each slot once per row of the _data slot with the same name. All tests but the last
// work a window from a handler queued by open() and check the variables after it returns; the last
// one waits in the program's own modal runner.
class ReminderWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void looks_data();
    void looks();
    void snoozePreselection_data();
    void snoozePreselection();
    void snoozing_data();
    void snoozing();
    void twoLineText_data();
    void twoLineText();
    void answers_data();
    void answers();
    void chimesAndFlashing_data();
    void chimesAndFlashing();
    void returnOfferClosesItselfAfterTheChime();
    void reminderStaysOpenThroughItsRaiseUnderTheRealModalWait();
};

// A row with an empty control checks the window itself: caption, size, place and flags. Its tool
// tip and font columns are not looked at. A control row leaves the size empty.
void ReminderWindowsTest::looks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");  // empty: the window itself
    QTest::addColumn<QString>("text");     // the window's caption, a control's text
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QSize>("size");       // windows only
    QTest::addColumn<QString>("font");     // "family points [bold]" where designed

    // The two windows with a snooze button share these strings. QAbstractButton::text() keeps the
    // & that marks the shortcut letter, so the expected captions carry it too.
    const QString snoozeCaption = QStringLiteral("&Remind again in this many minutes");
    const QString snoozeTip = QStringLiteral(
        "Click here to be reminded of this appointment again in the above selected number of minutes");
    const QString listTip = QStringLiteral("Set the number of snooze minutes here");

    QTest::newRow("frmReminder") << "frmReminder" << "" << "Quillday reminder" << "" << pxSize(3585, 2355) << "";
    QTest::newRow("frmReminder.lblApptText") << "frmReminder" << "lblApptText" << ShownReminder << "" << QSize()
                                             << "";
    // The only row that names a font; where that column is empty the font is not checked.
    QTest::newRow("frmReminder.cmdOK")
        << "frmReminder" << "cmdOK" << "&OK"
        << "Click here to eliminate this message box but leave the task bar icon flashing" << QSize()
        << "Arial 12 bold";
    QTest::newRow("frmReminder.Label1") << "frmReminder" << "Label1" << "Snooze minutes" << "" << QSize() << "";
    // A list is neither a label nor a button, so its text stays empty in the check, and the row
    // tests the tool tip and the position.
    QTest::newRow("frmReminder.lstSnoozeMinutes") << "frmReminder" << "lstSnoozeMinutes" << "" << listTip << QSize()
                                                  << "";
    QTest::newRow("frmReminder.cmdSnooze") << "frmReminder" << "cmdSnooze" << snoozeCaption << snoozeTip << QSize()
                                           << "";
    QTest::newRow("frmReminder.cmdStrikeThru")
        << "frmReminder" << "cmdStrikeThru" << "OK (and &strikeout appointment name)"
        << "Click here to eliminate this message box, strikeout the appointment name indicating it has been "
           "fulfilled, and stop the task bar icon flashing"
        << QSize() << "";

    QTest::newRow("frmSnoozeReminder") << "frmSnoozeReminder" << "" << "Quillday Snooze Reminder" << ""
                                       << pxSize(4125, 2520) << "";
    QTest::newRow("frmSnoozeReminder.lblApptText") << "frmSnoozeReminder" << "lblApptText" << ShownReminder << ""
                                                   << QSize() << "";
    // An empty tool tip is compared like any other, so this row fails if the button gains one.
    QTest::newRow("frmSnoozeReminder.cmdCancel") << "frmSnoozeReminder" << "cmdCancel" << "&Cancel snooze alarm"
                                                 << "" << QSize() << "";
    QTest::newRow("frmSnoozeReminder.Label2") << "frmSnoozeReminder" << "Label2" << "Snooze minutes" << ""
                                              << QSize() << "";
    QTest::newRow("frmSnoozeReminder.lstSnoozeMinutes") << "frmSnoozeReminder" << "lstSnoozeMinutes" << ""
                                                        << listTip << QSize() << "";
    QTest::newRow("frmSnoozeReminder.cmdSnooze") << "frmSnoozeReminder" << "cmdSnooze" << snoozeCaption
                                                 << snoozeTip << QSize() << "";

    QTest::newRow("frmReturnToToday") << "frmReturnToToday" << "" << "Return to TODAY?" << "" << pxSize(2940, 2640)
                                      << "";
    QTest::newRow("frmReturnToToday.Label1")
        << "frmReturnToToday" << "Label1"
        << "Quillday\nClick here within 30 seconds if you do not wish to return to TODAY's day display" << ""
        << QSize() << "";
    QTest::newRow("frmReturnToToday.cmdNoReturn") << "frmReturnToToday" << "cmdNoReturn" << "&DO NOT RETURN" << ""
                                                  << QSize() << "";
    QTest::newRow("frmReturnToToday.Command1") << "frmReturnToToday" << "Command1" << "&Return to today" << ""
                                               << QSize() << "";
}

void ReminderWindowsTest::looks()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QSize, size);
    QFETCH(QString, font);
    test::TestServices services;
    // The snooze reminder's label row expects this text, and that window reads it from here rather
    // than from an argument.
    vars().SnoozeText = Reminder;

    // A check that fails inside a handler returns from the handler only, not from the test
    // function; the failure is still recorded.
    open(services, window, [&](QWidget& shown) {
        if (control.isEmpty()) {
            QCOMPARE(shown.windowTitle(), text);
            QCOMPARE(shown.size(), size);
            // Placed before the frame is known: off by at most its border.
            const QPoint offCentre = shown.geometry().center() - shown.screen()->availableGeometry().center();
            // The horizontal and vertical offsets are added: 3 and 5 pixels off pass, 4 and 5 do
            // not.
            QVERIFY2(offCentre.manhattanLength() <= 8, qPrintable(QStringLiteral("off centre by %1, %2")
                                                                      .arg(offCentre.x())
                                                                      .arg(offCentre.y())));
            const Qt::WindowFlags flags = shown.windowFlags();
            QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
            return;
        }
        auto* widget = shown.findChild<QWidget*>(control);
        QVERIFY(widget);
        QString shownText;
        if (auto* label = qobject_cast<QLabel*>(widget))
            shownText = label->text();
        // Every button named in the table is also held to the shared dialog button colour, without
        // a column of its own.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            shownText = button->text();
            QCOMPARE(button->palette().color(QPalette::Button), colours::DialogButton);
        }
        QCOMPARE(shownText, text);
        QCOMPARE(widget->toolTip(), toolTip);
        // A widget's geometry is relative to its parent, so this comparison fits controls that sit
        // directly in the window. One moved into a container would be measured from that
        // container.
        QVERIFY(shown.rect().contains(widget->geometry()));
        if (!font.isEmpty()) {
            const QFont f = widget->font();
            // Builds the same form as the table, such as "Arial 12 bold": 12.0 points print as 12,
            // and the bold part brings its own space. QFont::family() is the family asked for, so
            // the result does not depend on the fonts installed.
            QCOMPARE(QStringLiteral("%1 %2%3").arg(f.family()).arg(f.pointSizeF()).arg(f.bold() ? " bold" : ""),
                     font);
        }
    });
}

// Values from 1 to 60 select themselves, and values outside go to the nearer end: 0 to 1, 61 to
// 60. 255 is the largest value a Byte holds.
void ReminderWindowsTest::snoozePreselection_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("snoozeMinutes");
    QTest::addColumn<QString>("selected");

    QTest::newRow("a new reminder: 5") << "frmReminder" << 5 << "5";
    QTest::newRow("a snooze reminder: the last snooze's 17") << "frmSnoozeReminder" << 17 << "17";
    QTest::newRow("60, the last entry") << "frmReminder" << 60 << "60";
    QTest::newRow("0 selects 1") << "frmSnoozeReminder" << 0 << "1";
    QTest::newRow("61 selects 60") << "frmReminder" << 61 << "60";
    QTest::newRow("255 selects 60") << "frmSnoozeReminder" << 255 << "60";
}

// The list always has an entry selected, even after a Ctrl+click on it, and
// a snooze takes that entry.
void ReminderWindowsTest::snoozePreselection()
{
    QFETCH(QString, window);
    QFETCH(int, snoozeMinutes);
    QFETCH(QString, selected);
    test::TestServices services;
    // Set before opening, because the handler expects the entry to be selected already when it
    // first sees the window.
    vars().SnoozeMinutes = Byte(snoozeMinutes);

    const QString answer = open(services, window, [&](QWidget& shown) {
        auto* list = shown.findChild<SnoozeMinutesList*>(QStringLiteral("lstSnoozeMinutes"));
        QCOMPARE(list->count(), 60);
        // Row r holds r + 1 minutes. The snoozing test relies on this when it selects row minutes
        // - 1.
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->item(row)->text(), QString::number(row + 1));
        QVERIFY(selectedEntry(list));
        QCOMPARE(selectedEntry(list)->text(), selected);

        // In an ordinary single-selection list a Ctrl+click on the selected entry clears the
        // selection, which would leave the snooze button without a number of minutes.
        ctrlClick(list, selectedEntry(list));
        QVERIFY(selectedEntry(list));
        QCOMPARE(selectedEntry(list)->text(), selected);
        click(shown.findChild<QPushButton*>(QStringLiteral("cmdSnooze")));
    });
    QCOMPARE(answer, QStringLiteral("Snoozed"));
    // The snooze writes back the entry that was selected, so a stored 0 has become 1 and a stored
    // 255 has become 60.
    QCOMPARE(int(vars().SnoozeMinutes), selected.toInt());
}

// The rows cover both windows, both ways to snooze, the longest and the shortest time, and hour
// adjustments in both directions.
void ReminderWindowsTest::snoozing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("byDoubleClick");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("timeAdjustHours");

    QTest::newRow("reminder, button, 1 minute, clock -12 h") << "frmReminder" << false << 1 << -12;
    QTest::newRow("reminder, double-click, 60 minutes, clock +12 h") << "frmReminder" << true << 60 << 12;
    QTest::newRow("snooze reminder, button, 17 minutes, clock +3 h") << "frmSnoozeReminder" << false << 17 << 3;
    QTest::newRow("snooze reminder, double-click, 2 minutes") << "frmSnoozeReminder" << true << 2 << 0;
}

// A snooze counts by the computer's clock, whatever the calendar's hour
// adjustment; only the first reminder hands its text on. The next snooze
// reminder preselects the minutes chosen, and cancelling it changes nothing.
void ReminderWindowsTest::snoozing()
{
    QFETCH(QString, window);
    QFETCH(bool, byDoubleClick);
    QFETCH(int, minutes);
    QFETCH(int, timeAdjustHours);
    test::TestServices services;
    // With an adjustment of -12, a snooze counted by the calendar's clock would end twelve hours
    // away from the moment expected below.
    vars().TimeAdjustHours = Integer(timeAdjustHours);
    vars().SnoozeText = EarlierReminder;
    // Copied here because the test moves the clock later, while the deadline is still checked
    // against the time of the snooze.
    const Date now = services.clock.time;

    const QString answer = open(services, window, [&](QWidget& shown) {
        auto* list = shown.findChild<SnoozeMinutesList*>(QStringLiteral("lstSnoozeMinutes"));
        // For 17 minutes this is row 16.
        list->setCurrentRow(minutes - 1);
        if (byDoubleClick)
            doubleClick(list, list->item(minutes - 1));
        else
            click(shown.findChild<QPushButton*>(QStringLiteral("cmdSnooze")));
        // The button or double click has to hide the window by itself, before the handler returns.
        QVERIFY(!shown.isVisible());
    });
    QCOMPARE(answer, QStringLiteral("Snoozed"));
    QCOMPARE(moment(vars().SnoozeUntil), moment(now.addMinutes(minutes)));
    QCOMPARE(int(vars().SnoozeMinutes), minutes);
    // The first reminder replaces the seeded text with its own. The snooze reminder was showing
    // the seeded text and leaves it in place.
    QCOMPARE(vars().SnoozeText, window == u"frmReminder" ? Reminder : EarlierReminder);
    QVERIFY(!vars().ReminderStruckOut);

    // Moves the clock to the end of the snooze, as when the next snooze reminder comes due. The
    // minutes it should preselect are those the first window left in the variables.
    services.clock.time = vars().SnoozeUntil;
    const QString next = open(services, QStringLiteral("frmSnoozeReminder"), [&](QWidget& shown) {
        auto& snoozed = *qobject_cast<frmSnoozeReminder*>(&shown);
        QCOMPARE(selectedEntry(snoozed.lstSnoozeMinutes)->text(), QString::number(minutes));
        click(snoozed.cmdCancel);
    });
    QCOMPARE(next, QStringLiteral("Cancelled"));
    // The deadline is still the first snooze's, counted from the old time and not from the moment
    // of cancelling.
    QCOMPARE(moment(vars().SnoozeUntil), moment(now.addMinutes(minutes)));
}

// Both line breaks must come out as the same two lines. A CR LF shown as two breaks would put an
// empty line between them.
void ReminderWindowsTest::twoLineText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("bare CR") << Reminder;
    QTest::newRow("CR LF") << QStringLiteral("2:30p appointment: \r\nDentist");
}

// The snooze reminder shows the same two lines as the reminder it repeats;
// the text handed on keeps its own line break.
void ReminderWindowsTest::twoLineText()
{
    QFETCH(QString, text);
    test::TestServices services;

    open(
        services, QStringLiteral("frmReminder"),
        [&](QWidget& shown) {
            auto& reminder = *qobject_cast<frmReminder*>(&shown);
            QCOMPARE(reminder.lblApptText->text(), ShownReminder);
            click(reminder.cmdSnooze);
        },
        text);
    // Only the label's copy is converted; the variable still holds the CR or CR LF exactly as
    // passed in.
    QCOMPARE(vars().SnoozeText, text);

    // Opens on the text the first window handed on, so the conversion is tested a second time from
    // the unconverted string.
    open(services, QStringLiteral("frmSnoozeReminder"), [&](QWidget& shown) {
        auto& snoozed = *qobject_cast<frmSnoozeReminder*>(&shown);
        QCOMPARE(snoozed.lblApptText->text(), ShownReminder);
        // Equal text alone does not show that the label lays it out on two lines, so its preferred
        // height must reach two line spacings.
        QVERIFY(snoozed.lblApptText->sizeHint().height() >= 2 * snoozed.lblApptText->fontMetrics().lineSpacing());
    });
}

// Both flags start as true. A false in a row therefore means the window cleared the flag, while a
// true means it set the flag or left it alone.
void ReminderWindowsTest::answers_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("action");  // a button's name, "Esc" or "close box"
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("struckOut");  // ReminderStruckOut afterwards; true before
    QTest::addColumn<bool>("declined");   // ReturnToTodayDeclined afterwards; true before
    QTest::addColumn<bool>("offerPushed");  // ReturnToTodayAt = computer's clock + 10 minutes

    // OK, Esc and the close box all clear ReminderStruckOut, so a strike-out from an earlier
    // reminder does not carry over to this one.
    QTest::newRow("reminder: OK") << "frmReminder" << "cmdOK" << "Dismissed" << false << true << false;
    QTest::newRow("reminder: Esc is OK") << "frmReminder" << "Esc" << "Dismissed" << false << true << false;
    QTest::newRow("reminder: close box is OK") << "frmReminder" << "close box" << "Dismissed" << false << true
                                               << false;
    QTest::newRow("reminder: strike out") << "frmReminder" << "cmdStrikeThru" << "StruckOut" << true << true
                                          << false;
    // The snooze reminder has no strike-out, so the true set beforehand survives all its ways out.
    QTest::newRow("snooze: cancel") << "frmSnoozeReminder" << "cmdCancel" << "Cancelled" << true << true << false;
    QTest::newRow("snooze: Esc cancels") << "frmSnoozeReminder" << "Esc" << "Cancelled" << true << true << false;
    QTest::newRow("snooze: close box cancels") << "frmSnoozeReminder" << "close box" << "Cancelled" << true << true
                                               << false;
    QTest::newRow("return: Return to today") << "frmReturnToToday" << "Command1" << "Return" << true << false
                                             << false;
    QTest::newRow("return: close box returns") << "frmReturnToToday" << "close box" << "Return" << true << false
                                               << false;
    // Here Esc and the close box differ: Esc stays on the day shown and moves the next offer,
    // while the close box returns to today. In the other two windows they give the same answer.
    QTest::newRow("return: DO NOT RETURN") << "frmReturnToToday" << "cmdNoReturn" << "Stay" << true << true << true;
    QTest::newRow("return: Esc is DO NOT RETURN") << "frmReturnToToday" << "Esc" << "Stay" << true << true << true;
}

// Every way out of each window, and what it leaves in the variables: a
// pending snooze from an earlier reminder stays as it was.
void ReminderWindowsTest::answers()
{
    QFETCH(QString, window);
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(bool, struckOut);
    QFETCH(bool, declined);
    QFETCH(bool, offerPushed);
    test::TestServices services;
    auto& v = vars();
    // A next offer reckoned by the calendar's clock would be five hours away from the expected
    // moment.
    v.TimeAdjustHours = 5;
    v.ReminderStruckOut = true;
    v.ReturnToTodayDeclined = true;
    // The seeded offer is 3 minutes ahead, the seeded snooze 4, and a pushed offer 10, so a value
    // written to the wrong variable cannot pass for the right one.
    const Date offerBefore = services.clock.time.addMinutes(3);
    v.ReturnToTodayAt = offerBefore;
    const Date snoozeBefore = services.clock.time.addMinutes(4);
    v.SnoozeUntil = snoozeBefore;
    v.SnoozeMinutes = 4;
    v.SnoozeText = EarlierReminder;

    const QString given = open(services, window, [&](QWidget& shown) {
        // The key goes to the widget with the focus, as from a keyboard, so the test also fails if
        // that widget keeps Esc to itself. Without a focus widget the window gets it.
        if (action == u"Esc")
            QTest::keyClick(shown.focusWidget() ? shown.focusWidget() : &shown, Qt::Key_Escape);
        else if (action == u"close box")
            shown.close();
        else
            click(shown.findChild<QPushButton*>(action));
        QVERIFY(!shown.isVisible());
    });
    QCOMPARE(given, answer);
    QCOMPARE(v.ReminderStruckOut, struckOut);
    QCOMPARE(v.ReturnToTodayDeclined, declined);
    // After DO NOT RETURN this is the computer's clock plus 10 minutes; after any other answer it
    // is still the 3 minutes set above.
    QCOMPARE(moment(v.ReturnToTodayAt), moment(offerPushed ? services.clock.time.addMinutes(10) : offerBefore));
    QCOMPARE(moment(v.SnoozeUntil), moment(snoozeBefore));
    QCOMPARE(int(v.SnoozeMinutes), 4);
    QCOMPARE(v.SnoozeText, EarlierReminder);
}

// The two windows use the names Timer1 and Timer2 the opposite way round, so the table says which
// one chimes first and which one flashes.
void ReminderWindowsTest::chimesAndFlashing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("firstChimeTimer");
    QTest::addColumn<QString>("flashTimer");

    QTest::newRow("frmReminder") << "frmReminder" << "Timer2" << "Timer1";
    QTest::newRow("frmSnoozeReminder") << "frmSnoozeReminder" << "Timer1" << "Timer2";
}

// One chime 25 ms after opening, then one every 120 flash ticks, counted
// afresh at each opening; the icon alternates at every tick and carries its
// phase on to the next opening.
void ReminderWindowsTest::chimesAndFlashing()
{
    QFETCH(QString, window);
    QFETCH(QString, firstChimeTimer);
    QFETCH(QString, flashTimer);
    test::TestServices services;
    // Collects the icons of both openings in one string, so the check at the end also covers the
    // step from one opening to the next.
    QString icons;

    // Opens the window and gives `ticks` flash ticks; the chimes heard
    // after each tick, counted from the opening.
    const auto openAndFlash = [&](int ticks) {
        QList<int> chimes;
        open(services, window, [&](QWidget& shown) {
            QTimer* first = shown.findChild<QTimer*>(firstChimeTimer);
            QTimer* flash = shown.findChild<QTimer*>(flashTimer);
            QVERIFY(first->isActive() && first->isSingleShot());
            QCOMPARE(first->interval(), 25);
            QVERIFY(flash->isActive() && !flash->isSingleShot());
            QCOMPARE(flash->interval(), 500);
            // Each opening starts on the computer icon, before any tick has been given.
            QCOMPARE(iconShown(shown), 'C');
            flash->stop();  // the test gives the ticks from here on

            // The count of chimes runs on over both openings, so each opening measures from its
            // own start. The wait runs the event loop, which lets the 25 ms timer fire.
            const int before = services.chime.played;
            QTRY_COMPARE(services.chime.played, before + 1);
            QVERIFY(!first->isActive());
            for (int n = 1; n <= ticks; ++n) {
                tick(flash);
                icons += iconShown(shown);
                chimes << services.chime.played - before;
            }
        });
        return chimes;
    };

    // Ticks 1 to 119 have heard only the opening chime. Tick 120 brings the second, which stands
    // for 120 ticks, and tick 240 the third, leaving 11 ticks up to 250. Index 119 is tick 120.
    const QList<int> first = openAndFlash(250);
    QCOMPARE(first.count(1), 119);
    QCOMPARE(first.count(2), 120);
    QCOMPARE(first.count(3), 11);
    QCOMPARE(first[119], 2);
    QCOMPARE(first[239], 3);

    // The first opening ended 10 ticks after its last chime. Had that count carried over, the
    // second chime would come at tick 110 here instead of tick 120.
    const QList<int> second = openAndFlash(120);
    QCOMPARE(second.count(1), 119);
    QCOMPARE(second.last(), 2);

    // 250 ticks from the first opening and 120 from the second.
    QCOMPARE(icons.size(), 370);
    QVERIFY2(!icons.contains(u'?'), qPrintable(icons));
    // The pair at index 250 joins the two openings: the first tick of the second must show the
    // other icon than the last tick of the first.
    for (qsizetype n = 1; n < icons.size(); ++n)
        QVERIFY2(icons[n] != icons[n - 1], qPrintable(QStringLiteral("tick %1 of %2").arg(n).arg(icons)));
}

// Left alone, the offer chimes after 25 ms, and 30 s after the chime closes
// itself as a return to today.
void ReminderWindowsTest::returnOfferClosesItselfAfterTheChime()
{
    test::TestServices services;
    // Already a minute past, as when the offer comes. A return must leave it as it is, since only
    // DO NOT RETURN moves it.
    const Date offerBefore = services.clock.time.addMinutes(-1);
    vars().ReturnToTodayAt = offerBefore;
    vars().ReturnToTodayDeclined = true;

    const QString answer = open(services, QStringLiteral("frmReturnToToday"), [&](QWidget& shown) {
        auto& offer = *qobject_cast<frmReturnToToday*>(&shown);
        QVERIFY(offer.Timer2->isActive() && offer.Timer2->isSingleShot());
        QCOMPARE(offer.Timer2->interval(), 25);
        // The 30 seconds must not run yet: they start with the chime, not with the opening.
        QVERIFY(!offer.Timer1->isActive());
        QTRY_COMPARE(services.chime.played, 1);
        QVERIFY(!offer.Timer2->isActive());
        QVERIFY(offer.Timer1->isActive());
        QCOMPARE(offer.Timer1->interval(), 30000);
        // Gives the timeout by hand instead of waiting the 30 seconds. The window has to close
        // within this call.
        tick(offer.Timer1);
        QVERIFY(!offer.isVisible());
    });
    QCOMPARE(answer, QStringLiteral("Return"));
    // Closing by itself clears the flag that was set beforehand, just as the Return to today
    // button does.
    QVERIFY(!vars().ReturnToTodayDeclined);
    QCOMPARE(moment(vars().ReturnToTodayAt), moment(offerBefore));
    QCOMPARE(services.chime.played, 1);
}

// Under the program's own modal wait, the minute's re-raise brings the
// reminder to the front without ending the wait, and the answer given
// afterwards comes back.
void ReminderWindowsTest::reminderStaysOpenThroughItsRaiseUnderTheRealModalWait()
{
    test::TestServices services;
    platform::QtModalRunner runner;
    // Only the modal wait is exchanged. The other services stay as they were, so the test's chime
    // counter still hears the reminder.
    platform::Services installed = platform::services();
    installed.modal = &runner;
    platform::install(installed);

    // Filled in by the timers during the wait and checked after it, because a failed check inside
    // a timer's callback would leave only that callback.
    bool returned = false;
    bool waitingAfterRaise = false;
    bool stillOnTop = false;
    int raiseChimes = 0;
    // remind() gives no access to its window and returns only when it is done, so the window is
    // looked up among the visible top-level ones.
    const auto shownReminder = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* reminder = qobject_cast<frmReminder*>(window); reminder && reminder->isVisible())
                return reminder;
        // The cast gives both return statements the same type, which the lambda's deduced return
        // type requires.
        return static_cast<frmReminder*>(nullptr);
    };
    QObject scope;  // no timer of this test outlives it
    // Queued before remind() is called, because that call blocks. The timer fires once the modal
    // wait runs its event loop, with the window already open.
    QTimer::singleShot(0, &scope, [&] {
        frmReminder* reminder = shownReminder();
        if (!reminder)
            return;
        const int before = services.chime.played;
        // 120 ticks of 500 ms make the minute after which the reminder chimes and raises itself
        // again.
        for (int n = 0; n < 120; ++n)
            tick(reminder->Timer1);
        raiseChimes = services.chime.played - before;
        // Whatever the raise set off reaches the window before it is looked at.
        QTimer::singleShot(0, &scope, [&, reminder = QPointer<frmReminder>(reminder)] {
            // The QPointer turns null if the window was destroyed after the raise. The flags then
            // keep their false values, and the checks after the wait fail.
            if (!reminder)
                return;
            // returned is set only after remind() comes back, so false here means the wait is
            // still running.
            waitingAfterRaise = !returned && reminder->isVisible();
            stillOnTop = reminder->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // Ends the wait with StruckOut, an answer the closing timer below cannot give.
            click(reminder->cmdStrikeThru);
        });
    });
    // Should the script above fail, the wait still ends and the test fails
    // instead of hanging.
    QTimer::singleShot(10000, &scope, [&] {
        // Closing counts as Dismissed, so the wait ends but the check for StruckOut fails.
        if (frmReminder* reminder = shownReminder())
            reminder->close();
    });

    // Blocks until the reminder is answered; the timers set up above run inside this call.
    const ReminderAnswer answer = frmReminder::remind(Reminder);
    returned = true;
    QCOMPARE(raiseChimes, 1);
    QVERIFY(waitingAfterRaise);
    QVERIFY(stillOnTop);
    QCOMPARE(answerName(answer), QStringLiteral("StruckOut"));
    QVERIFY(vars().ReminderStruckOut);
}

// Widgets need a QApplication, which this macro creates; the variant without a GUI would not do
// here.
QTEST_MAIN(ReminderWindowsTest)
#include "tst_reminderwindows.moc"
