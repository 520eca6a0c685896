// The start-time picker of the appointment editor: the day's 29 slot
// times, one of them to become the appointment's new start. The pick is
// also left in vars().NewStartTime / NewStartRow; vars().NewStartCancelled
// stays true unless the user confirms one.
#pragma once

#include "shared/Date.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class QListWidget;
class QPushButton;

namespace qd::editing {

class frmNewStartTime : public QWidget {
    Q_OBJECT
public:
    // Shows the picker modally over `owner` with `slotTimes` (the day view's
    // slot captions) and `currentSlot` selected, on the day `day`. The slot
    // picked, or nothing when the user closed the picker without a pick.
    static std::optional<int> pick(QWidget* owner, const QStringList& slotTimes, int currentSlot, Date day);

    QListWidget* lstNewStartTime = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNeverMind = nullptr;

private:
    frmNewStartTime(QWidget* owner, const QStringList& slotTimes, int currentSlot, Date day);
    void confirm();

    Date day_;
    std::optional<int> picked_;
};

}  // namespace qd::editing
