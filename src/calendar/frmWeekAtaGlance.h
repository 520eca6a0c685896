// The week at a glance: the appointments, or the to-do items, of one Monday
// to Sunday week, one list per day with the day's names and count, and the
// week's total. It opens no other window: going to a day and printing the
// week are announced with signals, which the main window connects.
#pragma once

#include "shared/Date.h"
#include "shared/ProgramVariables.h"
#include "store/OpenCalendar.h"

#include <QWidget>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace qd::calendar {

class frmWeekAtaGlance : public QWidget {
    Q_OBJECT
public:
    static constexpr int Days = 7;    // Monday = 0 ... Sunday = 6
    static constexpr int Lines = 29;  // a day holds at most one entry per slot

    // Shows the week of `day` over `owner` (vars().WeekViewDate becomes its
    // Monday) in the one week view, in place of the week it showed; a
    // closed one is kept hidden for this. It reads the calendar `source`
    // gives at each of its events. The focus starts in the list of `day`.
    // Null when the week could not be read (the user has been told why) or
    // no calendar is open.
    static frmWeekAtaGlance* open(QWidget* owner, Date day, store::OpenCalendar source);
    // The open week view names its days again from the loaded special days.
    static void redrawHolidayNames();
    // The open view, if any, reads its marks again: the entries changed elsewhere.
    static void redrawOpen();

    std::array<QLabel*, Days> lblWeekday{};
    std::array<QLabel*, Days> lblListDate{};
    std::array<QLabel*, Days> lblHoliday{};
    std::array<QLabel*, Days> lblNumber{};
    std::array<QPushButton*, Days> cmdGoTo{};
    std::array<QListWidget*, Days> List1{};
    QLabel* lblApptOrToDo = nullptr;
    QToolButton* cmdPrevious = nullptr;
    QToolButton* cmdNext = nullptr;
    QPushButton* cmdSwitch = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdNeverMind = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblTotalNumber = nullptr;

signals:
    // Show `day` in the day view; vars().WeekGoToPending says whether an
    // entry (vars().WeekGoToRow) is to be opened there.
    void goToDayRequested(Date day);
    // Preset the range print with the week and the kind of entries shown.
    void printRequested(Date monday, Date sunday, bool appointments);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmWeekAtaGlance(QWidget* owner, store::OpenCalendar source);
    void buildTopRow();
    void buildDayBlock(int day);
    void buildBottomRow();
    // Shows the week of vars().WeekViewDate, read afresh; false (after
    // telling the user) when the file could not give it, or no calendar
    // is open.
    bool load();
    void showHolidayNames();
    void reloadOrClose();
    void stepWeek(int days);
    void switchEntries();
    void goTo(int day);

    store::OpenCalendar source_;
    Date monday_;
    // FormLocation of the entry on each line (first index) of each day's list.
    std::array<std::array<Byte, Days>, Lines> WeekRowOf{};
};

}  // namespace qd::calendar
