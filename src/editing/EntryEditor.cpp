/*
 * Holds the steps both entry editors share. A move runs the copy, sets a flag and calls the
 * editor's own delete step, where deleteConfirmed picks its question by that flag. Refused writes
 * are remembered until the editor closes.
 */
#include "editing/EntryEditor.h"

#include "platform/Services.h"
#include "shared/ProgramVariables.h"

namespace qd::editing {

EntryEditor::EntryEditor(dayview::DayPage& day, const QString& name, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint),
      day_(day)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
}

void EntryEditor::moveToOtherDays()
{
    if (!copyToOtherDays())
        return;
    // Set before deleteEntry, since deleteConfirmed reads it to choose the question.
    MovePending = true;
    deleteEntry();
}

bool EntryEditor::deleteConfirmed(const QString& question)
{
    const QString asked = MovePending ? QStringLiteral("Delete this original?") : question;
    // Cleared before the answer is known, so after a No the next ordinary delete asks its own
    // question.
    MovePending = false;
    return platform::dialogs().message(asked, QStringLiteral("Confirm Delete"), platform::Buttons::YesNo)
           == platform::Answer::Yes;
}

bool EntryEditor::refusedAsNew() const
{
    if (!vars().IsNewEntry)
        return false;
    platform::dialogs().message(QStringLiteral("Please update before copying"), QStringLiteral("Nothing to copy"));
    return true;
}

bool EntryEditor::refusedWithoutTitle(const QString& title, const QString& message) const
{
    if (!title.isEmpty())
        return false;
    platform::dialogs().message(message, QStringLiteral("No Entry"));
    return true;
}

bool EntryEditor::written(bool stored)
{
    // The flag is only ever raised here; a later successful write does not take back the reload.
    if (!stored)
        dayNeedsReload_ = true;
    return stored;
}

}  // namespace qd::editing
