/*
 * Shows the conflicts of a sync as read-only text in one window that is used again while it stays
 * open. open() asks openConflicts for a living window, builds one when there is none, and passes
 * the list to showConflicts, which replaces the text and brings the window to the front. Closing
 * deletes the window, so a later open() starts with a new one.
 */
#include "maintenance/frmSyncConflicts.h"

#include "shared/CancelKey.h"
#include "shared/SingleWindow.h"
#include "shared/WidgetLook.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qd::maintenance {
namespace {

SingleWindow<frmSyncConflicts> openConflicts;

}  // namespace

// The owner counts only when a window is built; one that is already open keeps the owner it had.
frmSyncConflicts* frmSyncConflicts::open(const QStringList& conflicts, QWidget* owner)
{
    frmSyncConflicts* window = openConflicts.open();
    if (!window)
        window = openConflicts.hold(new frmSyncConflicts(owner));
    window->showConflicts(conflicts);
    return window;
}

frmSyncConflicts::frmSyncConflicts(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmSyncConflicts"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sync conflicts"));
    auto* heading = named<QLabel>(this, QStringLiteral("lblHeading"));
    heading->setWordWrap(true);
    heading->setText(QStringLiteral("These entries were changed both here and on the server. Both versions are kept: "
                                    "the server's as it is, Quillday's with \"Conflict copy\" at the head of its "
                                    "details. Keep the one you want and delete the other."));
    txtConflicts = named<QPlainTextEdit>(this, QStringLiteral("txtConflicts"));
    txtConflicts->setReadOnly(true);
    txtConflicts->setAccessibleName(QStringLiteral("Conflicts kept"));
    cmdClose = dialogButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addWidget(txtConflicts);
    column->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    makeCancelButton(this, cmdClose);
    resize(520, 300);
    centreOnScreen(this);
}

void frmSyncConflicts::showConflicts(const QStringList& conflicts)
{
    // One conflict to a line; an empty list leaves the box empty.
    txtConflicts->setPlainText(conflicts.join(u'\n'));
    QWidget::show();
    // An open window may lie behind others, and show() alone would not bring it forward.
    raise();
    txtConflicts->setFocus();
}

}  // namespace qd::maintenance
