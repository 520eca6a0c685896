/*
 * Replaces whatever the clipboard held with the given text.
 */
#include "editing/EntryClipboard.h"

#include "platform/Services.h"

namespace qd::editing {

void PrintToClipboard(const QString& text)
{
    platform::clipboard().clear();
    platform::clipboard().setText(text);
}

}  // namespace qd::editing
