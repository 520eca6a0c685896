// The line of a list the user highlighted: the selected line, not merely
// the current one (a list that takes the focus gets a current line the user
// never chose).
#pragma once

#include <QListWidget>

#include <optional>

namespace qd {

inline std::optional<int> highlightedLine(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return list->row(selected.front());
}

}  // namespace qd
