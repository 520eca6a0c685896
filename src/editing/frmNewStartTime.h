// The start-time picker of the appointment editor: the day's 29 slot
// times, one of them to become the appointment's new start. The pick is
// left in vars().NewStartTime / NewStartRow; vars().NewStartCancelled stays
// true unless the user confirms one.
#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace qd::editing {

class frmNewStartTime : public QWidget {
    Q_OBJECT
public:
    // Shows the picker modally over `owner` with `slotTimes` (the day view's
    // slot captions), `currentSlot` selected; returns when it has closed.
    static void pick(QWidget* owner, const QStringList& slotTimes, int currentSlot);

    QListWidget* lstNewStartTime = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNeverMind = nullptr;

private:
    frmNewStartTime(QWidget* owner, const QStringList& slotTimes, int currentSlot);
    void confirm();
};

}  // namespace qd::editing
