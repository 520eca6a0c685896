// The day view: one date's 29 half-hour appointment slots beside its 24
// to-do rows. It opens no other window: it announces what the user asked for
// with a signal, and the main window opens the window that answers. It is
// built once; every change of date brings its controls back to the look of
// a fresh load and fills in the new day, touching only what changed.
#pragma once

#include "dayview/DayModel.h"
#include "dayview/DayPage.h"
#include "reminders/ReminderRule.h"
#include "shared/ItemCursor.h"
#include "store/OpenCalendar.h"
#include "store/Rows.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include <array>
#include <optional>

class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QToolButton;
class QTimer;

namespace qd {
class ClickableLabel;
}
namespace qd::store {
class SettingsHolder;
}

namespace qd::dayview {

class frmDisplayDay : public QWidget, public DayPage {
    Q_OBJECT
public:
    static constexpr int Width = 11565;   // twips
    static constexpr int Height = 7770;

    // Loads vars().DisplayDate from `calendar`; shows and changes the
    // settings row that `settings` holds for it.
    frmDisplayDay(store::OpenCalendar calendar, store::SettingsHolder& settings, QWidget* parent);
    ~frmDisplayDay() override;

    // Back to the normal colour on every slot and to-do row.
    void ClearRowHighlights();
    static QColor highlightColour();

    // Highlights slot 0..28 (to-do row 0..23) and asks for its editor, as a
    // click on the row does; nothing while no day could be read.
    void openSlot(int slot);
    void openToDoRow(int row);

    void previousDay();
    void nextDay();
    void returnToToday();

    // Whether the shown date is today by the calendar clock.
    bool showsToday() const { return showsToday_; }

    // Prints the shown date's appointments and to-do items with their
    // details; "Nothing to Print!" when it has none.
    void PrintDayDetail();
    // Prints the picture of the view, made printer-friendly for the moment:
    // white rows, no buttons, the program's name and the user's over them.
    // Afterwards the view looks as before and its clock runs as before, also
    // when the printing failed.
    void PrintDayImage();

    // The main window's title: the date, the user, "TODAY" and the holiday
    // names; also takes the clock adjustment and reminder lead from the
    // settings row.
    void RefreshDayHeader();

    // Turns the reminders on or off, as a click on the reminder picture does.
    void switchReminders();

    // DayPage
    Date shownDate() const override;
    QString userName() const override;
    DayModel& day() override { return model_; }
    void reloadDay() override;
    void stopReminderFlash() override;
    void showDate(Date day) override;
    // Shows `day`; its after-show step then opens the entry that a search hit
    // (SearchJumpPending) or the week view (WeekGoToPending) left pending.
    void showDateForPendingJump(Date day);
    // The last sync's result, told quietly in the clock's tooltip; empty
    // where the calendar does not sync.
    void showSyncResult(const QString& result);

    std::array<ClickableLabel*, store::AppointmentSlots> lblApptTime{};
    std::array<ClickableLabel*, store::AppointmentSlots> lblAppt{};
    std::array<ClickableLabel*, store::AppointmentSlots> imgDetails{};
    std::array<ClickableLabel*, store::ToDoRows> lblProjectNumber{};
    std::array<ClickableLabel*, store::ToDoRows> imgCompleted{};
    std::array<ClickableLabel*, store::ToDoRows> lblToDoText{};
    std::array<ClickableLabel*, store::ToDoRows> imgToDoDetails{};
    QLabel* lblAppointmentsFor = nullptr;
    QLabel* lblToDoListFor = nullptr;
    QGroupBox* Frame1 = nullptr;
    ClickableLabel* lblNow = nullptr;
    ClickableLabel* imgReminderStatus = nullptr;
    QLabel* lblReminderAdjust = nullptr;
    QFrame* Shape2 = nullptr;           // the band behind the clock
    QLabel* lblQuilldayLabel = nullptr; // over the buttons, shown only in the printed picture

    QToolButton* cmdPrevious = nullptr;
    QToolButton* cmdMonth = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdFile = nullptr;
    QToolButton* cmdPrint = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* cmdHelp = nullptr;
    QToolButton* cmdWeekAtaGlance = nullptr;

    QTimer* Timer1 = nullptr;  // clock tick, 250 ms, from the after-show step on
    QTimer* Timer2 = nullptr;  // after-show step, 25 ms after each load
    QTimer* Timer3 = nullptr;  // header flash after a load
    QTimer* Timer4 = nullptr;  // flashes the reminded row and the program icon, 500 ms
    QTimer* Timer5 = nullptr;  // reload after the day changed under the view
    QTimer* Timer7 = nullptr;  // snooze check, 500 ms, armed by a snooze

signals:
    // Esc: the user wants to quit (the main window asks first).
    void quitRequested();
    // The user asked for the editor of slot 0..28 / to-do row 0..23.
    void appointmentRequested(int slot);
    void toDoRequested(int row);
    // The command buttons.
    void monthRequested();
    void fileRequested();
    void printRequested();
    void searchRequested();
    void helpRequested();
    void weekRequested();
    // A day has been read and shown (at every change of date and reload).
    void dayLoaded();
    // The file could not give the day asked for (`reason` says why, for the
    // user); the view stays on the last day it could read. Sent once the
    // handler that asked has returned.
    void dayUnreadable(const QString& reason);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildGrid();
    void buildHeaderArea();
    void buildCommandButtons();
    // The slots, the to-do rows and the buttons in Tab's order; the rows say what they show.
    void buildKeyboardWalk();
    // Up, Down, Home and End move along the list that has the keyboard,
    // Enter opens the row as a click does, Space ticks a to-do item; Enter
    // presses the command button that has it. False for any other key, or
    // with the keyboard elsewhere.
    bool walkRows(const QKeyEvent& event);
    // The keyboard to the row it was last on, unless it is on a row already.
    void keepKeyboardOnTheRows();
    void tickToDo(int row);
    void speakSlot(int slot);
    void speakToDo(int row);
    // The bold flag of the reminded slot (RemindedRow), and whether its row says so.
    void setReminderFlag(int slot, bool flagged);
    void load();
    // Draws the model's rows; a row whose look is kept (highlight, the
    // reminder's bold) keeps it.
    void drawRows();
    void drawSlot(int slot);
    void drawToDo(int row);
    void showTodayState();
    void flashHeaders();
    void goToDate(Date date);
    // The step before the first or after the last day a calendar holds does nothing.
    void stepToDate(Date date);
    void reload();
    void connectRowPointing();
    void highlightSlot(int slot, bool clearToDoRows);
    void highlightToDoRow(int row);
    void afterShow();
    void openPlace(bool appointment, int place);
    void clockTick();
    void markStartedSlots(Date calendarNow);
    void offerReturnToToday();
    void remindDueSlots(Date calendarNow);
    reminders::ReminderRule reminderRule() const;
    void remind(int slot);
    void strikeOutReminded();
    void unflagRemindedRow();
    void flashRemindedRow();
    void checkSnooze();
    void showReminderState();
    // A saved change of the settings row, from here or the file window.
    void settingsChanged(const store::Settings& previous);

    store::OpenCalendar calendar_;
    DayModel model_;  // the day the rows show; unread: none could be read
    std::optional<ItemCursor> slotCursor_;
    std::optional<ItemCursor> toDoCursor_;
    bool reminderFlagged_ = false;  // the last reminder's row (RemindedRow) is still flagged
    store::SettingsHolder& Data3_;  // the settings row, held by the main window
    int HeaderFlashCount = 0;
    bool showsToday_ = false;
    QString syncResult_;
    // The rows' look as built, before any highlight, flash or lit time.
    QPalette freshRowPalette_;
    QPalette freshTimePalette_;
    QFont freshRowFont_;
    std::optional<std::int64_t> lastTickDay_;  // the calendar day of the last clock tick
    bool ticking_ = false;  // a tick waits on a window it opened: no second tick meanwhile
};

}  // namespace qd::dayview
