/*
 * Lets the user pick one title from a list and reports its position. choose builds the window,
 * shows it modally and then reads vars().HelpTopicPosition, which the constructor clears to 0 and
 * goToSelected fills just before closing. The answer goes through that shared variable because the
 * window deletes itself on closing, so its members must not be read afterwards.
 */
#include "help/frmHelpIndex.h"

#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/FocusSelectsLine.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace qd::help {

frmHelpIndex::frmHelpIndex(const QStringList& titles, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHelpIndex"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quillday Help Index"));
    setFixedSize(pxSize(4815, 5670));
    setBackColour(this, QColor(0, 0, 192));
    // Cleared at each opening, so that closing without a choice gives 0 and not the topic picked
    // the time before.
    vars().HelpTopicPosition = 0;

    List1 = named<QListWidget>(this, QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Help topics"));
    List1->setFont(designFont(QStringLiteral("Arial"), 11.25, true));
    // A long title wraps onto a second line instead of running out of sight.
    List1->setWordWrap(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->addItems(titles);
    selectCurrentLineOnFocus(List1);
    place(List1, 240, 240, 4335, 3975);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { goToSelected(); });

    cmdGo = dialogButton(this, QStringLiteral("cmdGo"), QStringLiteral("&Go To Selected Help Topic"));
    place(cmdGo, 240, 4440, 2055, 735);
    connect(cmdGo, &QPushButton::clicked, this, [this] { goToSelected(); });

    cmdNeverMind = dialogButton(this, QStringLiteral("cmdNeverMind"), QStringLiteral("&Never Mind"));
    place(cmdNeverMind, 2520, 4440, 2055, 735);
    connect(cmdNeverMind, &QPushButton::clicked, this, &QWidget::close);

    qd::setTabOrder({List1, cmdGo, cmdNeverMind});
    List1->setFocus(Qt::OtherFocusReason);
    makeCancelButton(this, cmdNeverMind);
    centreOnScreen(this);
}

int frmHelpIndex::choose(const QStringList& titles, QWidget* owner)
{
    QPointer<frmHelpIndex> window = new frmHelpIndex(titles, owner);
    platform::showModal(*window);
    return vars().HelpTopicPosition;
}

// Enter on the list goes to the topic picked with the arrow keys; on a
// button it presses that button.
void frmHelpIndex::keyPressEvent(QKeyEvent* event)
{
    if (!pressOnEnter(*event, *this, [this] { goToSelected(); }))
        QWidget::keyPressEvent(event);
}

void frmHelpIndex::goToSelected()
{
    // Nothing is selected when the list is empty; the window then stays open after the message,
    // and the position keeps its 0.
    const QList<QListWidgetItem*> picked = List1->selectedItems();
    if (picked.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Please click on a topic"), QStringLiteral("Nothing selected"));
        return;
    }
    // The titles were added in page order, so the row is already the 0-based page position: the
    // third title gives 2. It is stored before close(), since choose reads it once the window has
    // closed.
    vars().HelpTopicPosition = Integer(List1->row(picked.front()));
    close();
}

}  // namespace qd::help
