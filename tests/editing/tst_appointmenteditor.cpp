// The appointment editor over a day view: opening a slot, saving with the
// continuation-mark rules, the title keys, strike-out, discarding, start
// time changes, deleting, copying and moving, Print me, the clipboard text,
// and writes the calendar file refuses.
#include "dayview/frmDisplayDay.h"
#include "editing/frmEditAppt.h"
#include "editing/frmMontha.h"
#include "editing/frmNewStartTime.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "support/DayFixture.h"
#include "support/TestDatabase.h"
#include "support/TestServices.h"
#include "support/TitleLimitCases.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace qd;
using dayview::frmDisplayDay;
using editing::frmEditAppt;
using editing::frmNewStartTime;
using platform::Answer;
using test::atZone;
using test::click;
using test::ticked;

// Drives the appointment editor through a scripted set of services and checks what it leaves
// behind. A test stores rows in a database, loads a day view over them, queues handlers for the
// windows to come and opens a slot; the handlers work the widgets while the slot is being opened.
// Afterwards the test compares three results: the rows read afresh from the file, the labels of
// the day view, and the messages shown. State passed between windows sits in the global vars(),
// which some tests preset to show that it gets changed. The metatype lets the Answer column of
// copyAndMove travel through QFETCH.
Q_DECLARE_METATYPE(qd::platform::Answer)

namespace {

// Expected texts such as "Thursday, March 15, 2001" and "03/15/01" are spelled out from this date
// and change with it. Slots count half hours from 6:00a: slot 3 starts at 6:00 plus 3 times 30
// minutes, which is 7:30a, and the last one, slot 28, starts at 8:00p.
const Date Day = Date::fromYmd(2001, 3, 15);
// grid() tells a mark from a title by comparing a label with this text, so no test may use it as a
// title.
const QString Mark = store::ContinuationMark;

// Order of calls: add() what the day should hold, then load(), then edit(). Rows added after
// load() are in the file but not in the labels, which slotTakenBehindTheView relies on.
struct Fixture : test::DayFixture {
    // Null until load() is called; edit() and grid() go straight through it.
    std::unique_ptr<frmDisplayDay> view;

    // The name comes back in the expected printout ("Quillday for Pat") and in the clipboard text,
    // so it has to change together with those.
    Fixture() : DayFixture(Day, Day.addHours(5), QStringLiteral("Pat")) {}
    // Stored behind the day view's back when the view is already loaded.
    void add(int slot, int extra, bool struck = false, const QString& details = {}, Date day = Day)
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(day));
        // The title is made from the slot, so add(3, 1) stores "Title 3" with one continuation
        // row. Tests use this to tell which appointment they found after a move or a refused save.
        store::addAppointment(rs, day, slot, {QStringLiteral("Title %1").arg(slot), extra, struck, details});
    }
    frmDisplayDay& load()
    {
        view = dayView();
        return *view;
    }
    // Opens the editor on `slot`; `handler` works it. Handlers for windows
    // the editor opens in turn go after it.
    void edit(int slot, std::function<void(frmEditAppt&)> handler,
              std::function<void(QWidget&)> then = {})
    {
        // Handlers are queued before the slot is opened because openSlot() returns only when the
        // editor's turn is over. They are taken in order, so the first must belong to the editor
        // and `then` to the window it opens.
        services.modal.handlers.push_back(
            [handler](QWidget& window) { handler(*qobject_cast<frmEditAppt*>(&window)); });
        if (then)
            services.modal.handlers.push_back(then);
        // A handler may end with the editor still visible, as after a refused delete; this call
        // returns all the same, so tests check isVisible() inside the handler.
        view->openSlot(slot);
        // A handler left over means that an expected window never opened. Without this check, the
        // checks written inside that handler would be skipped without notice.
        QVERIFY(services.modal.handlers.empty());
    }
    std::vector<store::Appointment> stored()
    {
        // A new recordset is opened for each call, so the result is what the file holds now and
        // not what the day view remembers.
        return store::Recordset<store::Appointment>(file.db(), store::queries::appointmentsOnDay(Day)).rows();
    }
    std::optional<store::Appointment> storedAt(int slot)
    {
        // FormLocation is the slot number. A free slot gives nullopt, and tests use that to show
        // that an appointment was deleted or has moved away.
        for (const store::Appointment& a : stored())
            if (a.FormLocation == slot)
                return a;
        return std::nullopt;
    }
    // Each message as "title | text".
    QStringList messages() const
    {
        // Only title and text are joined here. Tests that care about buttons or icon read
        // services.dialogs.messages directly.
        QStringList shown;
        for (const auto& m : services.dialogs.messages)
            shown << m.title + QStringLiteral(" | ") + m.text;
        return shown;
    }
    // The slots as one character each: '.' free, 'v' the mark, 'T' a title.
    QString grid() const
    {
        QString cells;
        // The empty test comes first, then the mark, and whatever is left counts as a title. Each
        // row gives one character, so a title lying inside another appointment's span hides the
        // mark: spans 4 to 7 with a title at 6 read "....TvTv".
        for (const QLabel* row : view->lblAppt)
            cells += row->text().isEmpty() ? u'.' : row->text() == Mark ? u'v' : u'T';
        return cells;
    }
};

// A grid string padded with free slots to all 29.
QString gridOf(const char* shown)
{
    // ".Tv" gets 26 more dots, and an empty string becomes a wholly free day. leftJustified() does
    // not cut longer text, so a string of more than 29 characters would simply fail to match.
    return QString::fromLatin1(shown).leftJustified(29, u'.');
}

// The picker's handler that takes the slot `row` (or, with -1, Never Mind).
std::function<void(QWidget&)> pickStart(int row)
{
    // `row` is captured by value because the handler runs long after pickStart() has returned.
    return [row](QWidget& window) {
        auto& picker = *qobject_cast<frmNewStartTime*>(&window);
        if (row < 0) {
            click(picker.cmdNeverMind);
            return;
        }
        // List rows and slots share their numbers, so the row to pick is the slot to move to. The
        // row is selected first because OK takes the selection.
        picker.lstNewStartTime->setCurrentRow(row);
        click(picker.cmdOK);
    };
}

}  // namespace

// Qt Test runs the private slots in the order declared here, not in the order of the definitions
// below. A slot ending in _data is not a test itself: it fills the rows for the test of the same
// name, so the two names must be changed together.
class AppointmentEditorTest : public QObject {
    Q_OBJECT
private slots:
    void openFreeSlot_data();
    void openFreeSlot();
    void openStoredAppointment();
    void keyboardStartsInTheTitle();
    void newAppointmentIsStored();
    void continuationMarks_data();
    void continuationMarks();
    void spanStoredOffTheGrid_data();
    void spanStoredOffTheGrid();
    void emptiedDetailsKeepTheOldMemo();
    void strikeOutAndRemoveStrikeout();
    void emptyTitle();
    void titleKeys();
    void titleLimit_data();
    void titleLimit();
    void discarding_data();
    void discarding();
    void changeStartTime_data();
    void changeStartTime();
    void pickerAsksForATime();
    void deleteAskedFirst();
    void copyAndMove_data();
    void copyAndMove();
    void printMe_data();
    void printMe();
    void printFailureIsTold();
    void clipboardText_data();
    void clipboardText();
    void slotTakenBehindTheView_data();
    void slotTakenBehindTheView();
    void refusedWritesKeepTheEditorOpen();
};

void AppointmentEditorTest::openFreeSlot_data()
{
    QTest::addColumn<QList<int>>("appointments");  // slot, extra, slot, extra ...
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("startTime");
    QTest::addColumn<QStringList>("firstAndLastEnd");
    QTest::addColumn<int>("endTimes");
    // End times run from the opened slot to the last one, which gives 29 minus slot entries: 29
    // for slot 0, 1 for slot 28, 23 for slot 6. Each shows the last minute of its half hour, so
    // the first entry is the start plus 29 minutes.
    QTest::newRow("first slot") << QList<int>{} << 0 << "6:00a" << QStringList{"6:29a", "8:29p"} << 29;
    QTest::newRow("last slot") << QList<int>{} << 28 << "8:00p" << QStringList{"8:29p", "8:29p"} << 1;
    // The appointment at slot 4 with 3 extra rows covers 4 to 7. Slot 6 shows only its mark, and
    // opening it starts a new appointment there instead of opening the one above.
    QTest::newRow("continuation row") << QList<int>{4, 3} << 6 << "9:00a" << QStringList{"9:29a", "8:29p"} << 23;
}

void AppointmentEditorTest::openFreeSlot()
{
    QFETCH(QList<int>, appointments);
    QFETCH(int, slot);
    QFETCH(QString, startTime);
    QFETCH(QStringList, firstAndLastEnd);
    QFETCH(int, endTimes);
    Fixture f;
    // The list is flat, two numbers for each appointment, so its length has to be even.
    for (qsizetype i = 0; i < appointments.size(); i += 2)
        f.add(appointments[i], appointments[i + 1]);
    f.load();
    f.edit(slot, [&](frmEditAppt& editor) {
        QCOMPARE(editor.windowTitle(), QStringLiteral("New Appointment for Thursday, March 15, 2001"));
        QCOMPARE(editor.lblDate->text(), QStringLiteral("03/15/01"));
        QCOMPARE(editor.lblApptTime->text(), startTime);
        QCOMPARE(editor.lstEndTime->count(), endTimes);
        QCOMPARE(editor.lstEndTime->item(0)->text(), firstAndLastEnd[0]);
        QCOMPARE(editor.lstEndTime->item(endTimes - 1)->text(), firstAndLastEnd[1]);
        QCOMPARE(editor.lstEndTime->currentRow(), 0);
        QVERIFY(editor.txtApptText->text().isEmpty());
        // Copy, Move and Change Time stay off for an appointment that is not yet in the file.
        // Delete stays on, since for a new entry it is one more way to close the editor.
        QVERIFY(!editor.cmdCopy->isEnabled() && !editor.cmdMove->isEnabled() && !editor.cmdChangeTime->isEnabled());
        QVERIFY(editor.cmdUpdate->isEnabled() && editor.cmdDelete->isEnabled());
        QVERIFY(vars().IsNewEntry);
        QCOMPARE(int(vars().SelectedRow), slot);
        // Checked inside the handler because the highlight belongs to the time the editor is open
        // on the slot.
        QCOMPARE(f.view->lblAppt[slot]->palette().color(QPalette::Window), frmDisplayDay::highlightColour());
        // Found by object name, so the button's name is part of what this test depends on.
        QCOMPARE(editor.findChild<QPushButton*>(QStringLiteral("cmdAbandon"))->toolTip(),
                 QStringLiteral("Return to Day Display ignoring any changes made here"));
    });
}

void AppointmentEditorTest::openStoredAppointment()
{
    Fixture f;
    // The file separates details lines with CR LF while the text widget uses LF alone; the
    // comparison below expects the converted form, and newAppointmentIsStored checks the way back.
    f.add(3, 2, true, QStringLiteral("Line one\r\nLine two"));
    f.load();
    f.edit(3, [](frmEditAppt& editor) {
        QCOMPARE(editor.windowTitle(), QStringLiteral("View/Edit Appointment for Thursday, March 15, 2001"));
        QCOMPARE(editor.lblApptTime->text(), QStringLiteral("7:30a"));
        QCOMPARE(editor.txtApptText->text(), QStringLiteral("Title 3"));
        QVERIFY(editor.txtApptText->font().strikeOut());
        QCOMPARE(editor.txtMemo->toPlainText(), QStringLiteral("Line one\nLine two"));
        // The index in the end time list equals the number of extra rows. With 2 extra from 7:30a
        // the end is 7:30 plus 60 plus 29 minutes, which is 8:59a.
        QCOMPARE(editor.lstEndTime->currentRow(), 2);
        QCOMPARE(editor.lstEndTime->currentItem()->text(), QStringLiteral("8:59a"));
        QVERIFY(editor.cmdCopy->isEnabled() && editor.cmdMove->isEnabled() && editor.cmdChangeTime->isEnabled());
        QVERIFY(!vars().IsNewEntry);
    });
}

void AppointmentEditorTest::newAppointmentIsStored()
{
    Fixture f;
    f.load();
    f.edit(1, [](frmEditAppt& editor) {
        editor.txtApptText->setText(QStringLiteral("Dentist"));
        editor.txtMemo->setPlainText(QStringLiteral("Bring card\nCall first"));
        // Index 1 means one extra row, so the appointment takes slots 1 and 2 and the grid ends up
        // as ".Tv".
        editor.lstEndTime->setCurrentRow(1);
        click(editor.cmdStrikeout);  // strikes out, then saves
        QVERIFY(!editor.isVisible());
    });
    const auto stored = f.stored();
    // A failed comparison leaves the test here, so front() is not reached on an empty result.
    QCOMPARE(stored.size(), size_t(1));
    const store::Appointment& a = stored.front();
    QCOMPARE(a.FormLocation, 1);
    QCOMPARE(a.date, Day);
    QCOMPARE(a.time, Day.addHours(6).addMinutes(30));
    QCOMPARE(a.Text, QStringLiteral("Dentist"));
    QCOMPARE(a.additionaltimeperiods, 1);
    // Neither flag was set directly: Strikethru follows from the button used for saving, and
    // Details from the memo not being empty.
    QVERIFY(a.Strikethru && a.Details);
    QCOMPARE(a.Memo, QStringLiteral("Bring card\r\nCall first"));
    QCOMPARE(f.view->lblAppt[1]->text(), QStringLiteral("Dentist"));
    QVERIFY(f.view->lblAppt[1]->font().strikeOut());
    QVERIFY(ticked(f.view->imgDetails[1]));
    QCOMPARE(f.grid(), gridOf(".Tv"));
}

void AppointmentEditorTest::continuationMarks_data()
{
    QTest::addColumn<QList<int>>("appointments");  // slot, extra, slot, extra ...
    QTest::addColumn<QList<int>>("strayMarks");    // marks left in the grid with no appointment above
    QTest::addColumn<QString>("action");           // save or delete
    QTest::addColumn<int>("slot");
    // The delete rows carry 0 here because their branch of the test does not use it.
    QTest::addColumn<int>("span");                 // end-time index chosen before saving
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // A span of 3 from slot 10 covers 11, 12 and 13. The title at 12 is kept and only 11 and 13
    // get marks, hence "TvTv".
    QTest::newRow("new span over a title") << QList<int>{12, 0} << QList<int>{} << "save" << 10 << 3
                                           << gridOf("............T") << gridOf("..........TvTv");
    // The new title replaces the mark at 6, while 7 keeps its mark because the appointment at 4
    // still reaches it.
    QTest::newRow("new in a continuation row") << QList<int>{4, 3} << QList<int>{} << "save" << 6 << 0
                                               << gridOf("....Tvvv") << gridOf("....TvTv");
    // Slot 26 has 29 minus 26, so three end times, and index 2 is the last of them. The marks fall
    // on 27 and 28 and so end exactly on the last slot.
    QTest::newRow("new span past the last slot") << QList<int>{} << QList<int>{} << "save" << 26 << 2
                                                 << gridOf("") << gridOf("..........................Tvv");
    QTest::newRow("lengthening") << QList<int>{5, 1} << QList<int>{} << "save" << 5 << 4
                                 << gridOf(".....Tv") << gridOf(".....Tvvvv");
    // The longer span runs from 5 to 10. Slot 7 keeps its title, 8 and 9 were already marked by
    // that title's own span, and 10 is the one new mark.
    QTest::newRow("lengthening over a title") << QList<int>{5, 1, 7, 2} << QList<int>{} << "save" << 5 << 5
                                              << gridOf(".....TvTvv") << gridOf(".....TvTvvv");
    // Going from 3 extra rows to 1 leaves the marks at 7 and 8 stale, and slot 10 holds a mark
    // that belongs to no appointment. All three must go, while the title at 12 and its mark at 13
    // stay.
    QTest::newRow("shortening clears stale and stray marks")
        << QList<int>{5, 3, 12, 1} << QList<int>{10} << "save" << 5 << 1 << gridOf(".....Tvvv.v.Tv")
        << gridOf(".....Tv.....Tv");
    // Slot 7 becomes free between the two appointments; clearing must stop before the title at 8.
    QTest::newRow("span ends above a title") << QList<int>{5, 2, 8, 1} << QList<int>{} << "save" << 5 << 1
                                             << gridOf(".....TvvTv") << gridOf(".....Tv.Tv");
    QTest::newRow("unchanged span up to a title") << QList<int>{5, 2, 8, 1} << QList<int>{} << "save" << 5 << 2
                                                  << gridOf(".....TvvTv") << gridOf(".....TvvTv");
    QTest::newRow("delete") << QList<int>{4, 2} << QList<int>{} << "delete" << 4 << 0 << gridOf("....Tvv")
                            << gridOf("");
    // The rows are drawn from what the day holds, as a reload draws them:
    // the marks of a deleted span go with it, also those under a title,
    // and an earlier span keeps its marks.
    QTest::newRow("delete over a title") << QList<int>{4, 4, 6, 0} << QList<int>{} << "delete" << 4 << 0
                                         << gridOf("....TvTvv") << gridOf("......T");
    // Slot 3 with 5 extra rows reaches slot 8. Once the title at 5 is gone, its row turns back
    // into a mark of the earlier span.
    QTest::newRow("delete inside an earlier span") << QList<int>{3, 5, 5, 1} << QList<int>{} << "delete" << 5 << 0
                                                   << gridOf("...TvTvvv") << gridOf("...Tvvvvv");
    QTest::newRow("delete near the last slot") << QList<int>{27, 1} << QList<int>{} << "delete" << 27 << 0
                                               << gridOf("...........................Tv") << gridOf("");
}

void AppointmentEditorTest::continuationMarks()
{
    QFETCH(QList<int>, appointments);
    QFETCH(QList<int>, strayMarks);
    QFETCH(QString, action);
    QFETCH(int, slot);
    QFETCH(int, span);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Fixture f;
    for (qsizetype i = 0; i < appointments.size(); i += 2)
        f.add(appointments[i], appointments[i + 1]);
    f.load();
    // Written to the labels after loading, so the file knows nothing of them; this is how a mark
    // without an appointment gets into the grid.
    for (int stray : strayMarks)
        f.view->lblAppt[stray]->setText(Mark);
    // Checks the starting picture first, so that a wrong result below can be put down to the edit
    // and not to the setup.
    QCOMPARE(f.grid(), before);
    auto others = f.stored();
    // Everything except the edited slot is kept aside now, to be compared with the file after the
    // edit.
    std::erase_if(others, [slot](const store::Appointment& a) { return a.FormLocation == slot; });

    f.edit(slot, [&](frmEditAppt& editor) {
        if (action == QLatin1String("delete")) {
            click(editor.cmdDelete);
        } else {
            // A save without a title would be answered with a question, so a new appointment gets
            // one; a stored appointment keeps its own title.
            if (editor.txtApptText->text().isEmpty())
                editor.txtApptText->setText(QStringLiteral("New"));
            editor.lstEndTime->setCurrentRow(span);
            click(editor.cmdUpdate);
        }
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(f.grid(), after);

    // Only the edited appointment changes in the file.
    auto stored = f.stored();
    const auto edited = f.storedAt(slot);
    // After a save the slot must hold an appointment, and after a delete it must not; the one
    // comparison covers both.
    QCOMPARE(edited.has_value(), action == QLatin1String("save"));
    if (edited)
        QCOMPARE(edited->additionaltimeperiods, span);
    std::erase_if(stored, [slot](const store::Appointment& a) { return a.FormLocation == slot; });
    QCOMPARE(stored.size(), others.size());
    // Index by index is enough, since both lists come from the same query with the edited slot
    // removed.
    for (size_t i = 0; i < stored.size(); ++i) {
        QCOMPARE(stored[i].FormLocation, others[i].FormLocation);
        QCOMPARE(stored[i].additionaltimeperiods, others[i].additionaltimeperiods);
        QCOMPARE(stored[i].Text, others[i].Text);
    }
    if (action == QLatin1String("delete")) {
        QVERIFY(!ticked(f.view->imgDetails[slot]));
        // The view's recordset is expected at position 0 after a delete, also in the rows where
        // the deleted appointment was the only one of the day.
        QCOMPARE(f.view->day().appointments().absolutePosition(), 0);
    }
}

void AppointmentEditorTest::spanStoredOffTheGrid_data()
{
    QTest::addColumn<qint64>("span");
    QTest::addColumn<QString>("endShown");
    QTest::addColumn<int>("spanSaved");
    // From slot 3 there are 28 minus 3, so 25 rows below. A span of 60 is therefore shown as
    // ending at 8:29p and saved as 25.
    QTest::newRow("past the last slot") << qint64(60) << "8:29p" << 25;
    // Adding the slot number to this value in a 32-bit int would overflow, so the row also covers
    // a limit that is applied only after such a sum.
    QTest::newRow("the largest whole number") << qint64(2147483647) << "8:29p" << 25;
    // Counts as no extra rows: the end shown is 7:30a plus 29 minutes, and 0 is saved.
    QTest::newRow("negative") << qint64(-5) << "7:59a" << 0;
}

// Only another tool stores such a span. The editor shows it as the day view
// draws it, saves it so, and a delete clears every mark it drew.
void AppointmentEditorTest::spanStoredOffTheGrid()
{
    QFETCH(qint64, span);
    QFETCH(QString, endShown);
    QFETCH(int, spanSaved);
    // Saving and deleting each need the odd span untouched, so every turn builds its own database
    // and day view.
    for (const bool deleting : {false, true}) {
        Fixture f;
        f.add(3, 0);
        // SQLite stops enforcing CHECK constraints on this connection, so that a span outside the
        // permitted range can be written at all.
        f.file.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        // No WHERE clause is needed, as the appointment just added is the only one.
        f.file.execute(QStringLiteral("UPDATE Appointments SET additionaltimeperiods = %1").arg(span));
        f.load();
        f.edit(3, [&](frmEditAppt& editor) {
            // With no current item the comparison gets an empty string and fails with a readable
            // message instead of reading through a null pointer.
            QCOMPARE(editor.lstEndTime->currentItem() ? editor.lstEndTime->currentItem()->text() : QString(), endShown);
            click(deleting ? editor.cmdDelete : editor.cmdUpdate);
            QVERIFY(!editor.isVisible());
        });
        if (deleting) {
            // No answer is queued for this question and the delete still goes through;
            // continuationMarks depends on the same default.
            QCOMPARE(f.messages(), QStringList{"Confirm Delete | Are you sure you want to delete this appointment?"});
            QCOMPARE(f.grid(), gridOf(""));
            QVERIFY(f.stored().empty());
        } else {
            QCOMPARE(f.messages(), QStringList());
            // Nothing was changed in the editor, so a plain save is enough to replace the odd span
            // with the one shown.
            QCOMPARE(f.storedAt(3)->additionaltimeperiods, spanSaved);
        }
    }
}

void AppointmentEditorTest::emptiedDetailsKeepTheOldMemo()
{
    Fixture f;
    f.add(3, 0, false, QStringLiteral("Old notes"));
    f.load();
    QVERIFY(ticked(f.view->imgDetails[3]));
    f.edit(3, [](frmEditAppt& editor) {
        editor.txtMemo->clear();
        click(editor.cmdUpdate);
    });
    QVERIFY(!ticked(f.view->imgDetails[3]));
    const auto stored = f.storedAt(3);
    // Emptying the details only clears the flag; the old text stays in the record. The flag
    // decides what is shown, so neither the tick nor the reopened editor brings the old notes
    // back.
    QVERIFY(!stored->Details);
    QCOMPARE(stored->Memo, QStringLiteral("Old notes"));
    f.edit(3, [](frmEditAppt& editor) { QVERIFY(editor.txtMemo->toPlainText().isEmpty()); });
}

void AppointmentEditorTest::strikeOutAndRemoveStrikeout()
{
    Fixture f;
    f.add(3, 1, true);
    f.load();
    f.edit(3, [](frmEditAppt& editor) {
        // Removing the strike-out changes the editor only and leaves it open, so it needs Update
        // to reach the file. The strike-out button further down saves and closes by itself.
        click(editor.cmdremovestrikeout);
        QVERIFY(editor.isVisible());
        QVERIFY(!editor.txtApptText->font().strikeOut());
        editor.txtApptText->setText(QStringLiteral("Plain"));
        click(editor.cmdUpdate);
    });
    QVERIFY(!f.storedAt(3)->Strikethru);
    QVERIFY(!f.view->lblAppt[3]->font().strikeOut());
    QCOMPARE(f.view->lblAppt[3]->text(), QStringLiteral("Plain"));

    f.edit(3, [](frmEditAppt& editor) { click(editor.cmdStrikeout); });
    QVERIFY(f.storedAt(3)->Strikethru);
    QVERIFY(f.view->lblAppt[3]->font().strikeOut());
    // Slot 4 is this appointment's continuation row: the title is struck out, its mark is not.
    QVERIFY(!f.view->lblAppt[4]->font().strikeOut());
}

void AppointmentEditorTest::emptyTitle()
{
    Fixture f;
    f.load();
    // Used in order, one for each attempt to save: OK goes back to the editor, Cancel closes it
    // and drops the details that were typed.
    f.services.dialogs.answers = {Answer::OK, Answer::Cancel};
    f.edit(7, [&](frmEditAppt& editor) {
        editor.txtMemo->setPlainText(QStringLiteral("Details without a title"));
        click(editor.cmdUpdate);
        QVERIFY(editor.isVisible());
        // Return in the title counts as an attempt to save, so it raises the same question as the
        // button.
        QTest::keyClick(editor.txtApptText, Qt::Key_Return);
        QVERIFY(!editor.isVisible());
    });
    const QString noEntry = QStringLiteral("No Entry | Must have Appointment Title beside time");
    QCOMPARE(f.messages(), QStringList({noEntry, noEntry}));
    QCOMPARE(f.services.dialogs.messages[0].buttons, platform::Buttons::OKCancel);
    QCOMPARE(f.services.dialogs.messages[0].icon, platform::Icon::None);
    QVERIFY(f.stored().empty());
    QCOMPARE(f.grid(), gridOf(""));
}

void AppointmentEditorTest::titleKeys()
{
    Fixture f;
    f.load();
    f.edit(2, [](frmEditAppt& editor) {
        editor.txtApptText->setFocus();
        // setText() puts in 47 characters at once, so the three keys that follow step through
        // lengths 48, 49 and 50 one by one.
        editor.txtApptText->setText(QString(47, u'a'));
        QTest::keyClick(editor.txtApptText, Qt::Key_B);  // 47 -> 48 characters
        QTest::keyClick(editor.txtApptText, Qt::Key_C);  // 48 -> 49
        // Lets events already queued run, so that a focus change set off by the 49th character
        // would show in the next check.
        QCoreApplication::processEvents();
        QCOMPARE(editor.focusWidget(), editor.txtApptText);
        QTest::keyClick(editor.txtApptText, Qt::Key_D);  // the 50th still lands in the title
        QCOMPARE(editor.txtApptText->text(), QString(47, u'a') + QStringLiteral("bcd"));
        // The jump to the details happens some time after the 50th key, so the check keeps trying
        // until it has taken place.
        QTRY_COMPARE(editor.focusWidget(), editor.txtMemo);
        // Sent to the title directly, although the focus has moved to the details by now.
        QTest::keyClick(editor.txtApptText, Qt::Key_Return);
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(f.storedAt(2)->Text, QString(47, u'a') + QStringLiteral("bcd"));
    QVERIFY(f.services.dialogs.messages.empty());
}

void AppointmentEditorTest::titleLimit_data()
{
    test::addTitleLimitRows();
}

void AppointmentEditorTest::titleLimit()
{
    QFETCH(QString, after);
    Fixture f;
    f.load();
    // The helper types the row's keys and also has to save, because the title is read from the
    // file as soon as edit() returns.
    f.edit(2, [](frmEditAppt& editor) { test::enterTitleLimitRow(editor, editor.txtApptText, editor.txtMemo); });
    QCOMPARE(f.storedAt(2)->Text, after);
}

void AppointmentEditorTest::discarding_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc in the title") << "title";
    QTest::newRow("Esc in the details") << "details";
    QTest::newRow("Esc in the end times") << "list";
    QTest::newRow("Never Mind") << "button";
}

void AppointmentEditorTest::discarding()
{
    QFETCH(QString, how);
    Fixture f;
    f.add(3, 1, false, QStringLiteral("Notes"));
    f.load();
    f.edit(3, [&](frmEditAppt& editor) {
        editor.txtApptText->setText(QStringLiteral("Changed"));
        editor.txtMemo->setPlainText(QStringLiteral("Changed notes"));
        // Title, details and end time are all changed before leaving, so a partial save would show
        // up in one of the comparisons below.
        editor.lstEndTime->setCurrentRow(4);
        if (how == QLatin1String("button"))
            click(editor.cmdAbandon);
        else if (how == QLatin1String("title"))
            QTest::keyClick(editor.txtApptText, Qt::Key_Escape);
        else if (how == QLatin1String("details"))
            QTest::keyClick(editor.txtMemo, Qt::Key_Escape);
        else
            QTest::keyClick(editor.lstEndTime, Qt::Key_Escape);
        QVERIFY(!editor.isVisible());
    });
    const auto stored = f.storedAt(3);
    QCOMPARE(stored->Text, QStringLiteral("Title 3"));
    QCOMPARE(stored->Memo, QStringLiteral("Notes"));
    QCOMPARE(stored->additionaltimeperiods, 1);
    QCOMPARE(f.view->lblAppt[3]->text(), QStringLiteral("Title 3"));
    QCOMPARE(f.grid(), gridOf("...Tv"));
    // Nothing was written, so no reload of the day may be pending.
    QVERIFY(!f.view->Timer5->isActive());
}

void AppointmentEditorTest::changeStartTime_data()
{
    QTest::addColumn<QList<int>>("appointments");  // slot, extra, ...; the first one is edited
    QTest::addColumn<int>("slot");                 // opened
    QTest::addColumn<int>("pick");                 // -1 Never Mind
    QTest::addColumn<QString>("message");          // empty: none
    QTest::addColumn<int>("movedTo");              // -1: the appointment stays

    QTest::newRow("never mind") << QList<int>{3, 1} << 3 << -1 << "" << -1;
    // The appointment's own slot holds a title like any other, so picking it is refused in the
    // same way.
    QTest::newRow("own slot") << QList<int>{3, 1} << 3 << 3 << "Unable | Selected time is not available" << -1;
    QTest::newRow("another title") << QList<int>{3, 1, 10, 0} << 3 << 10
                                   << "Unable | Selected time is not available" << -1;
    // With 3 extra rows, a start at 26 would need slot 29, one beyond the last. The next row
    // starts at 25 and ends on 28, which just fits.
    QTest::newRow("too late") << QList<int>{3, 3} << 3 << 26
                              << "Unable | Not enough room to move appointment this late" << -1;
    QTest::newRow("ends on the last slot") << QList<int>{3, 3} << 3 << 25 << "" << 25;
    // The appointment at 10 covers 11 and 12 with marks. Only a title blocks a start, so a row
    // with a mark can be taken.
    QTest::newRow("onto another's continuation row") << QList<int>{3, 0, 10, 2} << 3 << 11 << "" << 11;
    QTest::newRow("earlier in the day") << QList<int>{20, 2} << 20 << 0 << "" << 0;
}

void AppointmentEditorTest::changeStartTime()
{
    QFETCH(QList<int>, appointments);
    QFETCH(int, slot);
    QFETCH(int, pick);
    QFETCH(QString, message);
    QFETCH(int, movedTo);
    Fixture f;
    for (qsizetype i = 0; i < appointments.size(); i += 2)
        f.add(appointments[i], appointments[i + 1]);
    f.load();
    const QString gridBefore = f.grid();
    // Set beforehand to show that a completed move clears it while a refused or cancelled one
    // leaves it alone.
    vars().SearchJumpPending = true;

    f.edit(
        slot,
        [&](frmEditAppt& editor) {
            // Never saved: Change Time moves the stored appointment, so "Title n" is expected at
            // the new slot and not this text.
            editor.txtApptText->setText(QStringLiteral("Unsaved edit"));
            click(editor.cmdChangeTime);
            // Only a completed move closes the editor; after a refusal or Never Mind it stays
            // open.
            QCOMPARE(editor.isVisible(), movedTo < 0);
        },
        pickStart(pick));

    QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (movedTo < 0) {
        QCOMPARE(f.grid(), gridBefore);
        QCOMPARE(f.storedAt(slot)->Text, QStringLiteral("Title %1").arg(slot));
        QVERIFY(!vars().ChangingTime);
        QVERIFY(vars().SearchJumpPending);
        QVERIFY(!f.view->Timer5->isActive());
        return;
    }
    QVERIFY(!f.storedAt(slot));
    const auto moved = f.storedAt(movedTo);
    QVERIFY(moved);
    QCOMPARE(moved->Text, QStringLiteral("Title %1").arg(slot));  // other edits are not saved
    QCOMPARE(moved->time, store::slotStart(Day, movedTo));
    // The second number of the list is the span of the edited appointment, which has to survive
    // the move.
    QCOMPARE(moved->additionaltimeperiods, appointments[1]);
    QCOMPARE(vars().NewStartRow, Byte(movedTo));
    QCOMPARE(vars().NewStartTime, store::slotStart(Day, movedTo));
    QVERIFY(vars().ChangingTime);
    QVERIFY(!vars().SearchJumpPending);
    QVERIFY(f.view->Timer5->isActive());  // the day view reloads from the file
}

void AppointmentEditorTest::pickerAsksForATime()
{
    Fixture f;
    f.add(4, 0);
    f.load();
    f.edit(
        4, [](frmEditAppt& editor) { click(editor.cmdChangeTime); },
        [](QWidget& window) {
            auto& picker = *qobject_cast<frmNewStartTime*>(&window);
            QCOMPARE(picker.windowTitle(), QStringLiteral("Select new appointment time"));
            QCOMPARE(picker.lstNewStartTime->count(), 29);
            QCOMPARE(picker.lstNewStartTime->item(28)->text(), QStringLiteral("8:00p"));
            QCOMPARE(picker.lstNewStartTime->currentRow(), 4);
            // The picker starts out as cancelled and so needs a confirmed choice to change that.
            // Leaving it with Esc keeps the value, as checked again at the end.
            QVERIFY(vars().NewStartCancelled);
            // This removes the selection but not the current row, which stays at 4. OK must
            // therefore go by the selection, or it would accept slot 4 without a click.
            picker.lstNewStartTime->clearSelection();
            click(picker.cmdOK);
            QVERIFY(picker.isVisible());
            QTest::keyClick(picker.lstNewStartTime, Qt::Key_Escape);
            QVERIFY(!picker.isVisible());
        });
    QCOMPARE(f.messages(), QStringList{QStringLiteral("Quillday | Please click on a time")});
    QVERIFY(vars().NewStartCancelled);
    QCOMPARE(f.storedAt(4)->FormLocation, 4);
}

void AppointmentEditorTest::deleteAskedFirst()
{
    Fixture f;
    f.add(3, 1);
    f.load();
    // No belongs to the stored appointment, which stays with the editor open, and Yes to the new
    // one, which closes.
    f.services.dialogs.answers = {Answer::No, Answer::Yes};
    f.edit(3, [](frmEditAppt& editor) {
        click(editor.cmdDelete);
        QVERIFY(editor.isVisible());
    });
    f.edit(9, [](frmEditAppt& editor) {
        click(editor.cmdDelete);  // a new appointment: just closes
        QVERIFY(!editor.isVisible());
    });
    const QString question = QStringLiteral("Confirm Delete | Are you sure you want to delete this appointment?");
    // The question comes twice, so it is asked for the new appointment too, although there is
    // nothing in the file to delete.
    QCOMPARE(f.messages(), QStringList({question, question}));
    QCOMPARE(f.services.dialogs.messages[0].buttons, platform::Buttons::YesNo);
    QCOMPARE(f.stored().size(), size_t(1));
    QCOMPARE(f.grid(), gridOf("...Tv"));
}

void AppointmentEditorTest::copyAndMove_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("copy") << "cmdCopy" << Answer::Yes << false;
    QTest::newRow("move answered No") << "cmdMove" << Answer::No << false;
    QTest::newRow("move answered Yes") << "cmdMove" << Answer::Yes << true;
}

void AppointmentEditorTest::copyAndMove()
{
    QFETCH(QString, button);
    QFETCH(Answer, answer);
    QFETCH(bool, deleted);
    Fixture f;
    f.add(1, 1, false, QStringLiteral("Bring card"));
    f.load();
    // A leftover count from an earlier copy; the picker's handler below expects it back at 0.
    vars().CopyTargetCount = 7;
    // The copy row queues an answer as well, but copying asks nothing, as the empty message list
    // shows.
    f.services.dialogs.answers = {answer};
    f.edit(
        1,
        [&](frmEditAppt& editor) {
            editor.txtApptText->setText(QStringLiteral("Dentist"));  // unsaved edits are copied
            // The column holds object names, so one test body serves both buttons.
            click(editor.findChild<QPushButton*>(button));
            QCOMPARE(editor.isVisible(), !deleted);
        },
        [](QWidget& window) {
            auto& picker = *qobject_cast<editing::frmMontha*>(&window);
            QCOMPARE(vars().CopyTargetCount, Byte(0));
            QVERIFY(vars().CopyingAppointment);
            QCOMPARE(vars().MonthViewMonth, Date::fromYmd(2001, 3, 1));
            QCOMPARE(picker.lblDate->text(), QStringLiteral("Mar  15,  2001"));
            QCOMPARE(picker.lblApptTime->text(), QStringLiteral("6:30a"));
            // One extra row from 6:30a ends at 6:30 plus 30 plus 29 minutes, which is 7:29a.
            QCOMPARE(picker.lblApptEndTime->text(), QStringLiteral("7:29a"));
            QCOMPARE(picker.lblText->text(), QStringLiteral("Dentist"));
            QCOMPARE(picker.lblMemo->text(), QStringLiteral("Bring card"));
            // Leaves the picker without choosing a day. Move asks about the original all the same,
            // so whether it is deleted depends on the answer alone.
            click(picker.cmdCancel);
        });
    if (button == QLatin1String("cmdMove"))
        QCOMPARE(f.messages(), QStringList{QStringLiteral("Confirm Delete | Delete this original?")});
    else
        QVERIFY(f.messages().isEmpty());
    QCOMPARE(f.storedAt(1).has_value(), !deleted);
    QCOMPARE(f.grid(), deleted ? gridOf("") : gridOf(".Tv"));
}

void AppointmentEditorTest::printMe_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("struck");
    QTest::addColumn<QStringList>("body");  // the lines after the time line
    // The label is padded so that the title starts at column 2 * ZoneColumns + 14, counted from 0.
    const QString textLine = atZone(2, QStringLiteral("Text:")).leftJustified(2 * platform::ZoneColumns + 14)
                             + QStringLiteral("Dentist");
    QTest::newRow("with details") << "Bring card\nCall first" << false
                                  << QStringList{"", textLine, "", atZone(2, "Details:"), atZone(4, "Bring card"),
                                                 atZone(4, "Call first")};
    // Empty details are printed as the word "none" below their heading, not left out.
    QTest::newRow("struck out, no details") << "" << true
                                            << QStringList{"", textLine, "", atZone(2, "Details:"), atZone(4, "none")};
}

void AppointmentEditorTest::printMe()
{
    QFETCH(QString, details);
    QFETCH(bool, struck);
    QFETCH(QStringList, body);
    Fixture f;
    f.add(1, 1, struck);
    f.load();
    // A count left from earlier printing. It goes up by the two details lines to 7, and stays at 5
    // when "none" is printed.
    vars().PrintedLineCount = 5;
    f.edit(1, [&](frmEditAppt& editor) {
        editor.txtApptText->setText(QStringLiteral("Dentist"));
        editor.txtMemo->setPlainText(details);
        click(editor.cmdPrintMe);
        QVERIFY(editor.isVisible());
        click(editor.cmdAbandon);
    });
    const auto& printer = f.services.printer;
    QCOMPARE(printer.documentsEnded, 1);
    const QStringList expected = QStringList{"", "", "", atZone(2, "Quillday for Pat"), "",
                                             atZone(2, "Thursday, March 15, 2001"), "", atZone(2, "Appointment Detail"),
                                             "", atZone(2, "6:30a - 7:29a")}
                                 + body;
    QCOMPARE(printer.lines(), expected);
    for (const test::PrintedText& text : printer.texts) {
        // Of everything on the page only the title may be struck out, and only when the
        // appointment is.
        QCOMPARE(text.strikethru, struck && text.text == QLatin1String("Dentist"));
        if (text.line >= 9)
            QCOMPARE(text.fontSize, 8.0);
    }
    // The strike-out must be switched off again after the title, or it would carry over into later
    // printing.
    QVERIFY(!printer.fontStrikethru());
    QCOMPARE(vars().PrintedLineCount, Integer(details.isEmpty() ? 5 : 7));
}

void AppointmentEditorTest::printFailureIsTold()
{
    Fixture f;
    f.add(1, 0);
    f.load();
    // Affects a single document: the first Print me fails and the second works, so exactly one
    // message is expected.
    f.services.printer.failNextDocument = true;
    f.edit(1, [&](frmEditAppt& editor) {
        click(editor.cmdPrintMe);
        QVERIFY(editor.isVisible());
        click(editor.cmdPrintMe);  // the next one prints
        click(editor.cmdAbandon);
    });
    QCOMPARE(f.messages(), QStringList{"Not printed | The appointment could not be printed: the printer, or the PDF "
                                       "file for the printout, could not be opened."});
}

void AppointmentEditorTest::clipboardText_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("expected");
    // The breaks are mixed on purpose of the comparison: CR LF followed by a lone LF gives the
    // blank lines, and the text is compared character for character.
    const QString head = QStringLiteral("Appointment information from Pat\r\n\nThursday, March 15, 2001   6:30a - 7:29a"
                                        "\r\n\nDentist\r\n");
    QTest::newRow("without details") << "" << head;
    QTest::newRow("with details") << "Bring card" << head + QStringLiteral("\nBring card");
    // Inside the details the widget's LF becomes CR LF, while the separator before them stays a
    // lone LF. Without details that separator is left out as well.
    QTest::newRow("details of two lines") << "Bring card\nCall first"
                                          << head + QStringLiteral("\nBring card\r\nCall first");
}

void AppointmentEditorTest::clipboardText()
{
    QFETCH(QString, details);
    QFETCH(QString, expected);
    Fixture f;
    f.load();
    // Put there first to show that the old content is replaced, with a single clear.
    f.services.clipboard.text = QStringLiteral("older text");
    f.edit(1, [&](frmEditAppt& editor) {
        editor.txtApptText->setText(QStringLiteral("Dentist"));
        editor.txtMemo->setPlainText(details);
        editor.lstEndTime->setCurrentRow(1);
        click(editor.cmdToClipboard);
        QVERIFY(editor.isVisible());
        click(editor.cmdAbandon);
    });
    QCOMPARE(f.services.clipboard.text, expected);
    QCOMPARE(f.services.clipboard.clears, 1);
    // The slot was free and the editor was abandoned, so the text came from the widgets alone and
    // nothing was stored.
    QVERIFY(f.stored().empty());
}

void AppointmentEditorTest::slotTakenBehindTheView_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("new appointment") << "new";
    QTest::newRow("start time change") << "time";
}

// Another window (the copy picker) may store an appointment on the shown
// day after the day view was loaded. The file keeps one appointment per
// slot; the editor says so, keeps what was typed, and the day is shown again.
void AppointmentEditorTest::slotTakenBehindTheView()
{
    QFETCH(QString, how);
    Fixture f;
    // A start time can only be changed for a stored appointment, so this case needs one of its own
    // at slot 3.
    if (how == QLatin1String("time"))
        f.add(3, 0);
    f.load();
    // Added after loading, so the view still takes slot 8 for free: it opens there as new, and the
    // picker accepts it. Only the write to the file finds the slot taken.
    f.add(8, 0);
    const QString gridBefore = f.grid();
    f.edit(
        how == QLatin1String("new") ? 8 : 3,
        [&](frmEditAppt& editor) {
            editor.txtApptText->setText(QStringLiteral("Mine"));
            click(how == QLatin1String("new") ? editor.cmdUpdate : editor.cmdChangeTime);
            QVERIFY(editor.isVisible());
            QCOMPARE(editor.txtApptText->text(), QStringLiteral("Mine"));
            QCOMPARE(f.services.dialogs.messages.size(), size_t(1));
            QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Slot taken"));
            // The message names the start of slot 8: 6:00a plus 8 times 30 minutes is 10:00a.
            QVERIFY(f.services.dialogs.messages[0].text.contains(QStringLiteral("10:00a")));
            QVERIFY(!f.view->Timer5->isActive());  // not while the editor works on the view
            click(editor.cmdAbandon);
        },
        how == QLatin1String("new") ? std::function<void(QWidget&)>() : pickStart(8));
    // The reload is only scheduled at this point and has not run, so the labels are still those
    // from before the edit.
    QCOMPARE(f.grid(), gridBefore);
    QCOMPARE(f.storedAt(8)->Text, QStringLiteral("Title 8"));
    // One appointment when the new one was refused; two when the move was, since the one at slot 3
    // stays where it was.
    QCOMPARE(f.stored().size(), size_t(how == QLatin1String("new") ? 1 : 2));
    QVERIFY(f.view->Timer5->isActive());
    QVERIFY(!vars().ChangingTime);
}

void AppointmentEditorTest::refusedWritesKeepTheEditorOpen()
{
    Fixture f;
    f.add(3, 1);
    f.load();
    // SQLite refuses changes on this connection while reading still works, so the editor opens as
    // usual and each write fails.
    f.file.execute(QStringLiteral("PRAGMA query_only = ON"));
    // One for each message in turn: the failed save, the question before the delete, and the
    // failed delete.
    f.services.dialogs.answers = {Answer::OK, Answer::Yes, Answer::OK};
    f.edit(3, [](frmEditAppt& editor) {
        editor.txtApptText->setText(QStringLiteral("Changed"));
        editor.lstEndTime->setCurrentRow(3);
        click(editor.cmdUpdate);
        QVERIFY(editor.isVisible());
        click(editor.cmdDelete);
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.txtApptText->text(), QStringLiteral("Changed"));
        click(editor.cmdAbandon);
    });
    f.file.execute(QStringLiteral("PRAGMA query_only = OFF"));
    const QStringList titles{f.services.dialogs.messages[0].title, f.services.dialogs.messages[1].title,
                             f.services.dialogs.messages[2].title};
    QCOMPARE(titles, QStringList({"Not saved", "Confirm Delete", "Not saved"}));
    QCOMPARE(f.services.dialogs.messages[0].icon, platform::Icon::Exclamation);
    // The end time was set to 3 extra rows before the failed save; the grid still shows the stored
    // single one, so the view is not redrawn ahead of the write.
    QCOMPARE(f.grid(), gridOf("...Tv"));
    QCOMPARE(f.view->lblAppt[3]->text(), QStringLiteral("Title 3"));
    QCOMPARE(f.storedAt(3)->Text, QStringLiteral("Title 3"));
    QVERIFY(f.view->Timer5->isActive());  // the day is shown again as stored
}

// Typing right after opening a slot writes the title; it never moves the
// end time. Tab then runs through the details and the end time.
void AppointmentEditorTest::keyboardStartsInTheTitle()
{
    Fixture f;
    f.load();
    f.edit(0, [](frmEditAppt& editor) {
        // Keys below go to whichever widget has the application's focus, and there is none until
        // the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // The text begins with digits because a list widget searches its entries by typed
        // characters: with the focus on the end times, "12" would jump to 12:29p.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12 noon lunch"));
        QCOMPARE(editor.txtApptText->text(), QStringLiteral("12 noon lunch"));
        QCOMPARE(editor.lstEndTime->currentRow(), 0);
        QList<QWidget*> tabbedTo;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tabbedTo << QApplication::focusWidget();
        }
        // The first Tab shows that the title passes the focus on to the details, and the second
        // that Tab leaves the details as well, where a plain text edit would by default insert a
        // tab character.
        QCOMPARE(tabbedTo, (QList<QWidget*>{editor.txtMemo, editor.lstEndTime, editor.cmdPrintMe}));
        click(editor.cmdAbandon);
    });
    QVERIFY(f.stored().empty());
}

// Creates the QApplication that the widgets need and runs the tests. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(AppointmentEditorTest)
#include "tst_appointmenteditor.moc"
