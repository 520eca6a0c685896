// The copy picker: copies one appointment or to-do item to dates picked on
// two month calendars or generated from a date range.
#pragma once

#include "calendar/HoverHighlight.h"
#include "calendar/MonthGrid.h"
#include "editing/CopyStrip.h"
#include "shared/Date.h"
#include "shared/ItemCursor.h"
#include "store/OpenCalendar.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QDateEdit;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace qd {
class ClickableLabel;
}
namespace qd::editing {

enum class CopyRule;

// Shows the picker modally on vars().MonthViewMonth with the picks in
// vars().CopyTargetDates / CopyTargetCount, copying into `db` (the open
// calendar). Returns only when the picker is done for good, after any
// reopening for another month pair.
void openCopyPicker(const store::OpenCalendar& calendar, const CopyStrip& strip);

class frmMontha : public QWidget {
    Q_OBJECT
public:
    static constexpr int DayCells = calendar::MonthGridCells;

    // Loads the month pair from vars().MonthViewMonth. A reopened picker
    // shows the strip's date as a short date.
    frmMontha(store::OpenCalendar calendar, const CopyStrip& strip, bool reopened);

    QLabel* lblApptOrToDo = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblApptTime = nullptr;
    QLabel* lblApptEndTime = nullptr;
    QLabel* lblText = nullptr;
    QLabel* lblMemo = nullptr;
    QLabel* lblMonth = nullptr;
    QLabel* lblMonth2 = nullptr;
    std::array<ClickableLabel*, DayCells> lblDay{};
    std::array<ClickableLabel*, DayCells> lblDay2{};
    std::array<QToolButton*, 2> cmdChangeMonth{};
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    std::array<QPushButton*, 9> cmdCopyEvery{};
    QLabel* imgCheck = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

signals:
    // The month pair was stepped: this picker closes and its opener loads a
    // fresh one for the new pair.
    void monthChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    using Calendar = calendar::DayCells;

    // 42 hidden cells named name_0 .. name_41 under their weekday heading.
    void buildCalendar(Calendar& cells, std::array<Date, DayCells>& dates, const char* name, int left);
    void buildButtons();
    void buildStrip(bool reopened);
    void buildRangePanel();
    // Fills one calendar with the month that starts at `first`; returns the
    // first day of the month after it.
    Date fillCalendar(Calendar& cells, std::array<Date, DayCells>& dates, Date first);
    // Whether `day` is among the picks (vars().CopyTargetDates).
    static bool isPicked(Date day);
    void pick(ClickableLabel* cell, Date day);
    // The shown days, in date order over both calendars, walked by the
    // arrow keys (a day left and right, a week up and down) and picked with
    // Space; each says its date and whether it is picked.
    void buildDayWalk();
    bool walkDays(const QKeyEvent& event);
    void speakDay(ClickableLabel* cell, Date day);
    void clearSelections();
    void changeMonth(int step);
    void copyToPickedDates();
    void copyByRule(CopyRule rule);
    void setDefaultRange();

    store::OpenCalendar calendar_;
    CopyStrip strip_;
    // The date each filled cell stands for.
    std::array<Date, DayCells> dayDates_{};
    std::array<Date, DayCells> dayDates2_{};
    calendar::HoverHighlight hover_;
    std::vector<ClickableLabel*> shownCells_;  // in date order
    std::vector<Date> shownDays_;
    std::optional<ItemCursor> dayCursor_;
};

}  // namespace qd::editing
