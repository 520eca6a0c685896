// The help window: the calendar's help pages one at a time, in stored order,
// with paging, an index and printing. It reads the pages once when it opens
// and keeps them, not the file, so a calendar switched under it cannot leave
// it reading a closed file.
#pragma once

#include "store/OpenCalendar.h"
#include "store/Rows.h"

#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShortcut;

namespace qd::help {

class frmHelp : public QWidget {
    Q_OBJECT
public:
    // Shows the help window over `owner` on page 1 of `calendar`'s pages; when
    // it is open already, brings it forward on the page it shows. Null when
    // the pages could not be read (the user has been told why).
    static frmHelp* open(const store::OpenCalendar& calendar, QWidget* owner);

    // Prints `text` wrapped, every line starting in the label zone.
    void PrintHelpPage(const QString& text);
    // Prints the current page's title and body, without ending the document.
    void PrintCurrentHelpPage();

    QLabel* lblTitle = nullptr;
    QPlainTextEdit* txtText = nullptr;
    QGroupBox* Frame2 = nullptr;  // "Browse Help pages"
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;  // the default button: Enter pages forward
    QPushButton* cmdMoveLast = nullptr;
    QLabel* lblCounter = nullptr;
    QPushButton* cmdPrintPage = nullptr;
    QPushButton* cmdPrintAll = nullptr;
    QPushButton* cmdHelpIndex = nullptr;
    QPushButton* cmdExit = nullptr;
    // The paging keys Alt+F, Alt+V, Alt+X, Alt+L.
    QShortcut* cmdDummyFirst = nullptr;
    QShortcut* cmdDummyBack = nullptr;
    QShortcut* cmdDummyNext = nullptr;
    QShortcut* cmdDummyLast = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmHelp(std::vector<store::HelpPage> pages, QWidget* owner);
    void buildPageArea();
    void buildBrowseFrame();
    void buildCommandButtons();
    void connectActions();

    // Makes page `position` (0-based) current, kept within the pages.
    void showPage(int position);
    void openIndex();
    void printThisPage();
    void printAllPages();

    std::vector<store::HelpPage> pages_;  // in stored order
    int position_ = 0;                    // of the current page; meaningless without pages
};

}  // namespace qd::help
