// The day view: one date's 29 half-hour appointment slots beside its 24
// to-do rows. It never changes in place: every change of date closes it and
// loads a fresh one from the database (the main window does the swap).
#pragma once

#include "store/Recordset.h"
#include "store/Rows.h"

#include <QWidget>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QToolButton;
class QShortcut;
class QTimer;

namespace qd {
class ClickableLabel;
}

namespace qd::dayview {

class frmDisplayDay : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 11565;   // twips
    static constexpr int Height = 7770;
    static inline const QString ContinuationMark = QStringLiteral("v v v v v");

    // Loads vars().DisplayDate from `db`.
    frmDisplayDay(store::Database& db, QWidget* parent);
    ~frmDisplayDay() override;

    // Back to the normal colour on every slot and to-do row.
    void ClearRowHighlights();
    static QColor highlightColour();

    // Opens the appointment editor on slot 0..28 / the to-do editor on row
    // 0..23, as a click on that row does.
    void openSlot(int slot);
    void openToDoRow(int row);

    // The reminded row and the program icon stop flashing (the user has
    // opened the reminded appointment).
    void stopReminderFlash();

    void previousDay();
    void nextDay();
    void returnToToday();

    // Whether the shown date is today by the calendar clock.
    bool showsToday() const { return showsToday_; }

    store::Recordset<store::Appointment>& Data1() { return *Data1_; }
    store::Recordset<store::ToDoItem>& Data2() { return *Data2_; }

    // The grid, read and written by the editors and the clock.
    std::array<ClickableLabel*, 29> lblApptTime{};
    std::array<ClickableLabel*, 29> lblAppt{};
    std::array<ClickableLabel*, 29> imgDetails{};
    std::array<ClickableLabel*, 24> lblProjectNumber{};
    std::array<ClickableLabel*, 24> imgCompleted{};
    std::array<ClickableLabel*, 24> lblToDoText{};
    std::array<ClickableLabel*, 24> imgToDoDetails{};
    QLabel* lblAppointmentsFor = nullptr;
    QLabel* lblToDoListFor = nullptr;
    QGroupBox* Frame1 = nullptr;
    ClickableLabel* lblNow = nullptr;
    QLabel* imgReminderStatus = nullptr;
    // The settings row as the windows read it.
    QLabel* lblUserName = nullptr;
    QLabel* lblTimeAdjust = nullptr;
    QLabel* lblReminderAdjust = nullptr;
    QLabel* lblReminder = nullptr;

    QToolButton* cmdPrevious = nullptr;
    QToolButton* cmdMonth = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdFile = nullptr;
    QToolButton* cmdPrint = nullptr;
    QToolButton* Command1 = nullptr;
    QToolButton* cmdHelp = nullptr;
    QToolButton* cmdWeekAtaGlance = nullptr;

    QTimer* Timer3 = nullptr;  // header flash after a load
    QTimer* Timer5 = nullptr;  // reload after an appointment's time changed

signals:
    // The shown date changed (or must be read again): the main window
    // replaces this view with a fresh one.
    void reloadRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildHeaderArea();
    void buildCommandButtons();
    void load();
    void paintAppointments();
    void paintToDoItems();
    void paintTodayState();
    void flashHeaders();
    void goToDate(Date date);
    void reload();

    store::Database& db_;
    std::unique_ptr<store::Recordset<store::Appointment>> Data1_;
    std::unique_ptr<store::Recordset<store::ToDoItem>> Data2_;
    int HeaderFlashCount = 0;
    bool showsToday_ = false;
};

}  // namespace qd::dayview
