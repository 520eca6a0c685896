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
    static void ask(QWidget* owner);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdLocate = nullptr;   // DbNotFoundChoice 2
    QPushButton* cmdRestore = nullptr;  // DbNotFoundChoice 1
    QPushButton* cmdQuit = nullptr;     // DbNotFoundChoice 3

private:
    explicit frmDBNotFound(QWidget* owner);
};

}  // namespace qd::startup
