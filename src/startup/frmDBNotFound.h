// The choice offered when the calendar file is not where it was expected:
// locate another file, restore a back-up, or quit. The choice is left in
// vars().DbNotFoundChoice for the start-up to read.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace qd::startup {

class frmDBNotFound : public QWidget {
    Q_OBJECT
public:
    // Shows the window modally over `owner` and returns when it has closed.
    // Closing it with the close box leaves the choice of an earlier showing.
    // `fileRefused`: the file is there, but could not be used as a calendar.
    static void ask(QWidget* owner, bool fileRefused);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdLocate = nullptr;   // DbNotFoundChoice 2
    QPushButton* cmdRestore = nullptr;  // DbNotFoundChoice 1
    QPushButton* cmdQuit = nullptr;     // DbNotFoundChoice 3

private:
    frmDBNotFound(QWidget* owner, bool fileRefused);
};

}  // namespace qd::startup
