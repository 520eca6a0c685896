// The day view's reminders: the scan from the last reminded slot, the
// reminder and snooze windows it opens, strike-out, the flashing row, the
// return-to-today offer, midnight, and reminders over modal windows.
#include "dayview/frmDisplayDay.h"
#include "editing/frmMontha.h"
#include "platform/Services.h"
#include "startup/mdiStart.h"
#include "shared/ClickableLabel.h"
#include "shared/ProgramVariables.h"
#include "store/Entries.h"
#include "store/Queries.h"
#include "store/SettingsRow.h"
#include "support/DayFixture.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace qd;
using dayview::frmDisplayDay;

namespace {

const Date Day = Date::fromYmd(2001, 3, 15);

// A handler for one reminder window: clicks `button` after noting the text.
test::ScriptedModal::Handler answer(const char* button, QStringList* texts = nullptr)
{
    return [button, texts](QWidget& window) {
        if (texts)
            if (auto* label = window.findChild<QLabel*>(QStringLiteral("lblApptText")))
                *texts << label->text();
        test::click(window.findChild<QPushButton*>(QLatin1String(button)));
    };
}

struct Fixture : test::DayFixture {
    QWidget main;
    std::unique_ptr<frmDisplayDay> view;

    explicit Fixture(Date now = Day.addHours(15)) : DayFixture(Day, now, QStringLiteral("Pat"))
    {
        store::Settings settings = store::readSettings(file.db());
        settings.Reminder = -1;
        settings.ReminderAdjust = 15;
        store::writeSettings(file.db(), settings);
        vars().LastRemindedSlot = -1;
    }
    void add(int slot, const QString& title, bool struck = false, int extra = 0)
    {
        store::Recordset<store::Appointment> rs(file.db(), store::queries::appointmentsOnDay(Day));
        store::addAppointment(rs, Day, slot, {title, extra, struck, {}});
    }
    frmDisplayDay& show()
    {
        view = std::make_unique<frmDisplayDay>(file.db(), settings, &main);
        QMetaObject::invokeMethod(view->Timer2, "timeout");
        return *view;
    }
    void tick() { QMetaObject::invokeMethod(view->Timer1, "timeout"); }
};

}  // namespace

class RemindersTest : public QObject {
    Q_OBJECT
private slots:
    void dueSlotsAreRemindedInOrder();
    void strikeOutIsStoredThenShown();
    void refusedStrikeOutIsReported();
    void snoozeComesBackLater();
    void remindersComeOverModalWindows_data();
    void remindersComeOverModalWindows();
    void returnToTodayWaitsForModalWindows();
    void midnightStartsTheRemindersAfresh();
    void returnToTodayOffer();
};

// At 3 pm with reminders on: three open appointments before it are reminded
// one after the other; a struck-out one, a continuation row and a later
// appointment are not.
void RemindersTest::dueSlotsAreRemindedInOrder()
{
    Fixture f;
    f.add(2, QStringLiteral("Breakfast"), false, 1);  // slot 3 is its continuation row
    f.add(6, QStringLiteral("Done already"), true);
    f.add(10, QStringLiteral("Call Sam"));
    f.add(18, QStringLiteral("Dentist"));
    f.add(20, QStringLiteral("Later"));  // 4:00p, due at 3:45p
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        f.services.modal.handlers.push_back(answer("cmdOK", &texts));
    frmDisplayDay& view = f.show();
    f.tick();
    QCOMPARE(texts, (QStringList{"7:00a appointment: \nBreakfast", "11:00a appointment: \nCall Sam",
                                 "3:00p appointment: \nDentist"}));
    QCOMPARE(vars().LastRemindedSlot, Integer(18));
    QCOMPARE(vars().RemindedRow, Byte(18));
    QVERIFY(view.lblAppt[18]->font().bold() && !view.lblAppt[10]->font().bold());
    QVERIFY(view.Timer4->isActive());
    QCOMPARE(f.services.notifier.sent.size(), 3);
    QCOMPARE(f.services.notifier.sent[2].body, QStringLiteral("3:00p appointment:\nDentist"));

    f.tick();  // nothing more is due
    QCOMPARE(f.services.modal.shown.size(), 3);
    QMetaObject::invokeMethod(view.Timer4, "timeout");
    QCOMPARE(view.lblAppt[18]->palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

void RemindersTest::strikeOutIsStoredThenShown()
{
    Fixture f;
    f.add(16, QStringLiteral("Dentist"));
    f.services.modal.handlers.push_back(answer("cmdStrikeThru"));
    frmDisplayDay& view = f.show();
    f.tick();
    store::Recordset<store::Appointment> stored(f.file.db(), store::queries::appointmentsOnDay(Day));
    QVERIFY(stored.rows().front().Strikethru);
    QVERIFY(view.lblAppt[16]->font().strikeOut());
    QVERIFY(!view.Timer4->isActive());
}

// The appointment changed in the file after the day was shown: the stale
// row is not written over, the user is told, and the day is read again.
void RemindersTest::refusedStrikeOutIsReported()
{
    Fixture f;
    f.add(16, QStringLiteral("Dentist"));
    frmDisplayDay& view = f.show();
    f.file.execute(QStringLiteral("UPDATE Appointments SET Text = 'Moved on'"));
    f.services.modal.handlers.push_back(answer("cmdStrikeThru"));
    f.tick();
    QCOMPARE(f.services.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(f.services.dialogs.messages[0].title, QStringLiteral("Not saved"));
    QVERIFY(!view.lblAppt[16]->font().strikeOut());
    store::Recordset<store::Appointment> stored(f.file.db(), store::queries::appointmentsOnDay(Day));
    QCOMPARE(stored.rows().front().Text, QStringLiteral("Moved on"));
    QVERIFY(!stored.rows().front().Strikethru);
    QVERIFY(view.Timer5->isActive());
}

void RemindersTest::snoozeComesBackLater()
{
    Fixture f;
    f.add(16, QStringLiteral("Dentist"));
    f.services.modal.handlers.push_back(answer("cmdSnooze"));
    frmDisplayDay& view = f.show();
    f.tick();
    QVERIFY(view.Timer7->isActive());
    QCOMPARE(vars().SnoozeUntil, f.services.clock.time.addMinutes(5));

    QMetaObject::invokeMethod(view.Timer7, "timeout");  // not yet
    QCOMPARE(f.services.modal.shown.size(), 1);
    f.services.clock.time = f.services.clock.time.addMinutes(5);
    f.services.modal.handlers.push_back(answer("cmdCancel"));
    QMetaObject::invokeMethod(view.Timer7, "timeout");
    QCOMPARE(f.services.modal.shown, (QStringList{"frmReminder", "frmSnoozeReminder"}));
    QVERIFY(!view.Timer7->isActive());
}

// A reminder closes nothing, so it comes at its time over whatever modal
// window the user is in; that window keeps what was typed into it and is
// still open when the reminder has gone. Each row opens its window over the
// main window and types into its first text box, if it has one.
void RemindersTest::remindersComeOverModalWindows_data()
{
    QTest::addColumn<std::function<void(startup::mdiStart&)>>("open");
    QTest::addColumn<QString>("window");
    using Main = startup::mdiStart;
    QTest::newRow("appointment editor") << std::function([](Main& m) { emit m.dayView()->appointmentRequested(16); })
                                        << QStringLiteral("frmEditAppt");
    QTest::newRow("to-do editor") << std::function([](Main& m) { emit m.dayView()->toDoRequested(3); })
                                  << QStringLiteral("frmEditToDo");
    QTest::newRow("file window") << std::function([](Main& m) { emit m.dayView()->fileRequested(); })
                                 << QStringLiteral("frmFile");
    QTest::newRow("print choice") << std::function([](Main& m) { emit m.dayView()->printRequested(); })
                                  << QStringLiteral("frmPrint");
    QTest::newRow("copy picker") << std::function([](Main& m) {
        vars().CopyingAppointment = true;
        editing::openCopyPicker(m.database(), {Date::fromYmd(2001, 3, 15), QStringLiteral("6:30a"),
                                               QStringLiteral("6:59a"), QStringLiteral("Dentist"), {}, 1, 0});
    }) << QStringLiteral("frmMontha");
    QTest::newRow("message box") << std::function([](Main& m) {
        QWidget box(&m, Qt::Dialog);
        box.setObjectName(QStringLiteral("box"));
        new QLineEdit(&box);
        platform::showModal(box);
    }) << QStringLiteral("box");
}

void RemindersTest::remindersComeOverModalWindows()
{
    QFETCH(std::function<void(startup::mdiStart&)>, open);
    QFETCH(QString, window);
    Fixture f;
    f.add(16, QStringLiteral("Dentist"));
    QPointer<startup::mdiStart> main = f.openMainWindow();
    QVERIFY(main);
    vars().LastRemindedSlot = -1;
    bool checked = false;
    f.services.modal.handlers.push_back([&](QWidget& modal) {
        auto* box = modal.findChild<QLineEdit*>();
        if (box)
            QTest::keyClicks(box, QStringLiteral("typed"));
        const QString typed = box ? box->text() : QString();
        f.services.modal.handlers.push_back(answer("cmdOK"));
        QMetaObject::invokeMethod(main->dayView()->Timer1, "timeout");
        QCOMPARE(f.services.modal.shown.last(), QStringLiteral("frmReminder"));
        QVERIFY(modal.isVisible());
        if (box)
            QCOMPARE(box->text(), typed);
        checked = true;
        modal.close();
    });
    open(*main);
    QVERIFY(checked);
    QCOMPARE(f.services.modal.shown, (QStringList{window, QStringLiteral("frmReminder")}));
    QCOMPARE(f.services.notifier.sent.size(), 1);
    main->closeWithoutAsking();
}

// The offer to return to today closes windows, so it waits for a tick after
// the user has left the modal box.
void RemindersTest::returnToTodayWaitsForModalWindows()
{
    Fixture f;
    vars().DisplayDate = Day.addDays(3);
    f.show();
    f.services.clock.time = f.services.clock.time.addMinutes(10);
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &box);
    f.tick();
    QVERIFY(f.services.modal.shown.isEmpty());
    box.close();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    f.services.modal.handlers.push_back(answer("cmdNoReturn"));
    f.tick();
    QCOMPARE(f.services.modal.shown, QStringList{"frmReturnToToday"});
}

void RemindersTest::midnightStartsTheRemindersAfresh()
{
    Fixture f(Day.addHours(23));
    QWidget& main = f.main;
    f.show();
    f.tick();
    vars().LastRemindedSlot = 28;
    f.services.clock.time = Day.addDays(1).addMinutes(1);
    f.services.modal.handlers.push_back(answer("cmdNoReturn"));
    f.tick();
    QCOMPARE(vars().LastRemindedSlot, Integer(-1));
    QVERIFY2(!main.windowTitle().startsWith(QStringLiteral("TODAY")), qPrintable(main.windowTitle()));
    // The offer to go to the new today comes at once, not ten minutes later.
    QCOMPARE(f.services.modal.shown, QStringList{"frmReturnToToday"});
}

void RemindersTest::returnToTodayOffer()
{
    Fixture f;
    vars().DisplayDate = Day.addDays(3);
    frmDisplayDay& view = f.show();
    QCOMPARE(vars().ReturnToTodayAt, f.services.clock.time.addMinutes(10));
    f.tick();
    QVERIFY(f.services.modal.shown.isEmpty());  // not before ten minutes

    f.services.clock.time = f.services.clock.time.addMinutes(10);
    f.services.modal.handlers.push_back(answer("cmdNoReturn"));
    f.tick();
    QCOMPARE(vars().DisplayDate, Day.addDays(3));
    QCOMPARE(vars().ReturnToTodayAt, f.services.clock.time.addMinutes(10));

    f.services.clock.time = f.services.clock.time.addMinutes(10);
    f.services.modal.handlers.push_back(answer("Command1"));
    f.tick();
    QCOMPARE(vars().DisplayDate, Day);
    QVERIFY(view.showsToday());
}

QTEST_MAIN(RemindersTest)
#include "tst_reminders.moc"
