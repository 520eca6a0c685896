#include "reminders/SnoozeMinutesList.h"

#include "shared/ProgramVariables.h"

#include <algorithm>

namespace qd::reminders {

SnoozeMinutesList::SnoozeMinutesList(QWidget* parent) : QListWidget(parent)
{
    setAccessibleName(QStringLiteral("Snooze minutes"));
    for (int n = 1; n <= MostMinutes; ++n)
        addItem(QString::number(n));
    setCurrentRow(std::clamp(int(vars().SnoozeMinutes), 1, MostMinutes) - 1);
    // Ctrl+click or Ctrl+Space clears the selection of a single-selection
    // list; a snooze always needs its minutes.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedItems().isEmpty())
            currentItem()->setSelected(true);
    });
}

int SnoozeMinutesList::minutes() const
{
    return row(selectedItems().constFirst()) + 1;
}

}  // namespace qd::reminders
