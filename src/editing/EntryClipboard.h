// Puts an entry's text on the clipboard, as the editors' "Copy to
// clipboard" buttons do: the clipboard is cleared and then holds the text
// alone, as plain text.
#pragma once

#include <QString>

namespace qd::editing {

void PrintToClipboard(const QString& text);

}  // namespace qd::editing
