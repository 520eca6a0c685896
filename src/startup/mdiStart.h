// The main window: it holds the day view and asks before the user quits.
#pragma once

#include <QMainWindow>

namespace qd::dayview {
class frmDisplayDay;
}

namespace qd::startup {

class mdiStart : public QMainWindow {
    Q_OBJECT
public:
    // Creates the main window on the open calendar (vars().DatabasePath),
    // loads the day view into it and shows it. Deleted when closed.
    static mdiStart* open();
    // The main window on screen, or null.
    static mdiStart* instance();

    // Closes the window from code: no quit question.
    void closeWithoutAsking();

    dayview::frmDisplayDay* dayView() const { return dayView_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    mdiStart();
    ~mdiStart() override;

    dayview::frmDisplayDay* dayView_ = nullptr;
    bool closingFromCode_ = false;
};

}  // namespace qd::startup
