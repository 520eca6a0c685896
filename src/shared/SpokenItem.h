// What a screen reader meets beyond Qt's own controls: labels that stand
// for the items of a list (the day grid's rows, the copy picker's days),
// with a text of their own to say and, where they can be ticked, whether
// they are; and news the user did not ask for, said once.
#pragma once

#include <QString>

class QWidget;

namespace qd {

void speakAsListItem(QWidget* item, bool checkable);

// What the item says; a change is told to a listening screen reader, as
// Qt's own controls tell theirs.
void setSpoken(QWidget* item, const QString& text, bool checked = false);

// Says `news` once, as a notification of `window` that a screen reader
// reads out when it appears; nothing changes on the screen.
void announce(QWidget* window, const QString& news);

}  // namespace qd
