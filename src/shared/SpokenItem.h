// Controls that a screen reader should meet as the items of a list (the day
// grid's rows, drawn as labels), with a text of their own to say and, for
// those that can be ticked, whether they are.
#pragma once

#include <QString>

class QWidget;

namespace qd {

void speakAsListItem(QWidget* item, bool checkable);

// What the item says; a change is told to a listening screen reader, as
// Qt's own controls tell theirs.
void setSpoken(QWidget* item, const QString& text, bool checked = false);

}  // namespace qd
