// The program's own pictures, drawn once at first use: the boxes of the
// rows, window backgrounds, icons and button pictures. Where the desktop
// theme has a fitting icon, buttons use it.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace qd::pictures {

QPixmap checkedBox();      // a ticked box
QPixmap uncheckedBox();    // an empty box
QPixmap computerPicture(); // corner picture of a day that is not today
QIcon computerIcon();      // the program's icon
QPixmap hourglassIcon();   // reminders on
QPixmap hourglassDisabled(); // reminders off (greyed)

// Mouse pointers over the day's rows: one that holds an entry (a click
// opens it) and a free one (a click starts a new entry).
QCursor entryPointer();
QCursor freePointer();

// Command button pictures.
QIcon previousDay();
QIcon nextDay();
// The help window's paging buttons, and the ruled paper behind its pages.
QIcon firstPage();
QIcon previousPage();
QIcon nextPage();
QIcon lastPage();
QPixmap ruledPaper();
QIcon month();
QIcon file();
QIcon print();
QIcon search();
QIcon help();
QIcon week();
QIcon goToDay();     // the week view's go-to buttons

}  // namespace qd::pictures
