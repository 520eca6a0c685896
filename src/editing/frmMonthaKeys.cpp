// The copy picker from the keyboard and for screen readers: the shown days
// are one list that Tab reaches, the arrow keys walk and Space picks from.
#include "editing/frmMontha.h"

#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/SpokenItem.h"
#include "shared/WidgetLook.h"

#include <QApplication>
#include <QKeyEvent>

namespace qd::editing {
namespace {

constexpr int DaysAWeek = 7;

}  // namespace

void frmMontha::buildDayWalk()
{
    // Left calendar first, then right, which keeps the list in date order. The test is isHidden
    // because the window itself is not shown yet during construction, when isVisible would be
    // false for every cell.
    for (const auto& [cells, dates] : {std::pair{&lblDay, &dayDates_}, std::pair{&lblDay2, &dayDates2_}})
        for (std::size_t i = 0; i < cells->size(); ++i)
            if (!(*cells)[i]->isHidden()) {
                shownCells_.push_back((*cells)[i]);
                shownDays_.push_back((*dates)[i]);
            }
    // The cursor gets the cells in the same order as shownCells_ and shownDays_, so one index
    // serves all three.
    dayCursor_.emplace(std::vector<QWidget*>(shownCells_.begin(), shownCells_.end()));
    for (std::size_t i = 0; i < shownCells_.size(); ++i) {
        speakAsListItem(shownCells_[i], true);
        speakDay(shownCells_[i], shownDays_[i]);
    }
    // Picking dates is what the picker is opened for.
    dayCursor_->currentItem()->setFocus(Qt::OtherFocusReason);
}

void frmMontha::speakDay(ClickableLabel* cell, Date day)
{
    const bool picked = isPicked(day);
    QString spoken = Format(day, u"dddd, mmmm d, yyyy");
    if (textColour(cell) == colours::vbGreen)
        spoken += QStringLiteral(", today");
    setSpoken(cell, picked ? spoken + QStringLiteral(", picked") : spoken, picked);
}

bool frmMontha::walkDays(const QKeyEvent& event)
{
    const int at = dayCursor_->indexOf(QApplication::focusWidget());
    // Keys are left alone when the focus is outside the day cells, for example in a date field, or
    // when Ctrl, Shift or Alt is held. The keypad flag is ignored because Qt also sets it for
    // keypad keys and for the arrow keys on macOS.
    if (at < 0 || (event.modifiers() & ~Qt::KeypadModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Left: dayCursor_->step(-1); return true;
    case Qt::Key_Right: dayCursor_->step(1); return true;
    case Qt::Key_Up: dayCursor_->step(-DaysAWeek); return true;
    case Qt::Key_Down: dayCursor_->step(DaysAWeek); return true;
    // Goes through the same pick as a mouse click, so an already picked day or a full list is
    // handled alike.
    case Qt::Key_Space: pick(shownCells_[std::size_t(at)], shownDays_[std::size_t(at)]); return true;
    default: return false;
    }
}

void frmMontha::keyPressEvent(QKeyEvent* event)
{
    if (!walkDays(*event))
        QWidget::keyPressEvent(event);
}

}  // namespace qd::editing
