// The year view: the twelve months of vars().YearViewYear, those with
// entries yellow and underlined. A click on a month, or the first letters of
// its name typed, opens the month view on it. Modeless; reached from the
// month view only, one at a time.
#pragma once

#include "calendar/HoverHighlight.h"
#include "shared/SingleWindow.h"
#include "store/OpenCalendar.h"

#include <QWidget>

#include <array>

class QLabel;
class QShortcut;
class QToolButton;

namespace qd {
class ClickableLabel;
}

namespace qd::calendar {

class frmYear : public QWidget {
    Q_OBJECT
public:
    // Shows vars().YearViewYear with the marks of the calendar `source`
    // gives at that moment; an open year view draws it in place.
    static frmYear* open(store::OpenCalendar source);
    // The open view, if any, reads its marks again: the entries changed elsewhere.
    static void redrawOpen();

    QLabel* lblYear = nullptr;
    // January to December, named lblMonth_1 .. lblMonth_12.
    std::array<ClickableLabel*, 12> lblMonth{};
    QToolButton* cmdBack = nullptr;
    QToolButton* cmdFwd = nullptr;
    QShortcut* cmdEsc = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    template <class View>
    friend View* openSingleView(SingleWindow<View>& current, store::OpenCalendar source);

    explicit frmYear(store::OpenCalendar source);
    void buildControls();
    // Draws vars().YearViewYear from scratch.
    void load();
    void stepYear(int step);
    // Month 1..12 of the shown year in the month view.
    void chooseMonth(int month);

    store::OpenCalendar source_;
    HoverHighlight hover_;
};

}  // namespace qd::calendar
