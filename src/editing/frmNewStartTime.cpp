/*
 * Lets the user choose one slot from a list and reports its row both as the result of pick and
 * through vars(). The constructor marks the choice as cancelled, and only confirm, reached by a
 * double click or the O.K. button, reverses that. Closing the window in any other way therefore
 * counts as no choice.
 */
#include "editing/frmNewStartTime.h"

#include "platform/ModalResult.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "store/Entries.h"

#include <QListWidget>
#include <QPushButton>

namespace qd::editing {

frmNewStartTime::frmNewStartTime(QWidget* owner, const QStringList& slotTimes, int currentSlot, Date day)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      day_(day)
{
    setObjectName(QStringLiteral("frmNewStartTime"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Select new appointment time"));
    setFixedSize(pxSize(3765, 2670));
    vars().NewStartCancelled = true;

    lstNewStartTime = named<QListWidget>(this, QStringLiteral("lstNewStartTime"));
    lstNewStartTime->setAccessibleName(QStringLiteral("New start time"));
    lstNewStartTime->addItems(slotTimes);
    lstNewStartTime->setCurrentRow(currentSlot);
    place(lstNewStartTime, 240, 240, 1575, 2055);
    connect(lstNewStartTime, &QListWidget::itemDoubleClicked, this, [this] { confirm(); });

    cmdOK = dialogButton(this, QStringLiteral("cmdOK"), QStringLiteral("&O.K."));
    place(cmdOK, 2055, 240, 1455, 495);
    connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });

    cmdNeverMind = dialogButton(this, QStringLiteral("cmdNeverMind"), QStringLiteral("&Never Mind"));
    place(cmdNeverMind, 2055, 855, 1455, 495);
    connect(cmdNeverMind, &QPushButton::clicked, this, &QWidget::close);

    makeCancelButton(this, cmdNeverMind);
    centreOnScreen(this);
}

std::optional<int> frmNewStartTime::pick(QWidget* owner, const QStringList& slotTimes, int currentSlot, Date day)
{
    return platform::modalResult(
        new frmNewStartTime(owner, slotTimes, currentSlot, day), [](frmNewStartTime& window) { return window.picked_; },
        std::nullopt);
}

void frmNewStartTime::confirm()
{
    const QList<QListWidgetItem*> picked = lstNewStartTime->selectedItems();
    // Nothing is selected if, for instance, currentSlot was -1. The window then stays open for
    // another try.
    if (picked.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Please click on a time"), QStringLiteral("Quillday"));
        return;
    }
    // The list holds slotTimes in their given order, so the row is the slot number that slotStart
    // turns into a time on day_.
    const int row = lstNewStartTime->row(picked.front());
    auto& v = vars();
    v.NewStartTime = store::slotStart(day_, row);
    v.NewStartRow = Byte(row);
    v.NewStartCancelled = false;
    // Set before close(), which ends the modal showing and, with WA_DeleteOnClose, leads to the
    // window's deletion.
    picked_ = row;
    close();
}

}  // namespace qd::editing
