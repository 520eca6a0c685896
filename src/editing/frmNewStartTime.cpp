#include "editing/frmNewStartTime.h"

#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/Colours.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "store/Entries.h"

#include <QListWidget>
#include <QPushButton>

namespace qd::editing {

frmNewStartTime::frmNewStartTime(QWidget* owner, const QStringList& slotTimes, int currentSlot)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNewStartTime"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Select new appointment time"));
    setFixedSize(pxSize(3765, 2670));
    vars().NewStartCancelled = true;

    lstNewStartTime = new QListWidget(this);
    lstNewStartTime->setObjectName(QStringLiteral("lstNewStartTime"));
    lstNewStartTime->addItems(slotTimes);
    lstNewStartTime->setCurrentRow(currentSlot);
    place(lstNewStartTime, 240, 240, 1575, 2055);
    connect(lstNewStartTime, &QListWidget::itemDoubleClicked, this, [this] { confirm(); });

    cmdOK = new QPushButton(QStringLiteral("&O.K."), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    place(cmdOK, 2055, 240, 1455, 495);
    connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });

    cmdNeverMind = new QPushButton(QStringLiteral("&Never Mind"), this);
    cmdNeverMind->setObjectName(QStringLiteral("cmdNeverMind"));
    place(cmdNeverMind, 2055, 855, 1455, 495);
    connect(cmdNeverMind, &QPushButton::clicked, this, &QWidget::close);

    for (QPushButton* button : {cmdOK, cmdNeverMind})
        setBackColour(button, colours::DialogButton);

    makeCancelButton(this, cmdNeverMind);
    centreOnScreen(this);
}

void frmNewStartTime::pick(QWidget* owner, const QStringList& slotTimes, int currentSlot)
{
    auto* window = new frmNewStartTime(owner, slotTimes, currentSlot);
    platform::showModal(*window);
}

void frmNewStartTime::confirm()
{
    const QList<QListWidgetItem*> picked = lstNewStartTime->selectedItems();
    if (picked.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Please click on a time"), QStringLiteral("Quillday"));
        return;
    }
    const int row = lstNewStartTime->row(picked.front());
    auto& v = vars();
    v.NewStartTime = store::slotStart(v.DisplayDate, row);
    v.NewStartRow = Byte(row);
    v.NewStartCancelled = false;
    close();
}

}  // namespace qd::editing
