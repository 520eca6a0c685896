// A list the keyboard reaches with its current line selected, so Enter
// chooses the line the focus frame is on.
#pragma once

class QListWidget;

namespace qd {

// From now on, whenever `list` gets the keyboard focus and has lines but
// no selection, its current line (the first when it has none) is selected.
void selectCurrentLineOnFocus(QListWidget* list);

}  // namespace qd
