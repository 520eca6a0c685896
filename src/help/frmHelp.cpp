/*
 * Shows the help pages in a single window for browsing and printing. open reads all pages from the
 * calendar's file before it creates the window, and browsing then works from the list in pages_
 * without reading again. The browse buttons, their Alt shortcuts, the Enter key and the index all
 * lead to showPage, which keeps the position in range and refreshes title, text and counter
 * together.
 */
#include "help/frmHelp.h"

#include "calendar/StoreRefusal.h"
#include "help/frmHelpIndex.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/Colours.h"
#include "shared/Pictures.h"
#include "shared/SingleWindow.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "store/Queries.h"
#include "store/Recordset.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace qd::help {
namespace {

SingleWindow<frmHelp> current;

}  // namespace

// A second call only brings the existing window to the front: its calendar and owner arguments are
// not used, and the pages stay as first read. Callers must allow for a null result, which means
// that the pages could not be read.
frmHelp* frmHelp::open(const store::OpenCalendar& calendar, QWidget* owner)
{
    if (frmHelp* open = current.open()) {
        platform::bringToFront(*open);
        return open;
    }
    std::vector<store::HelpPage> pages;
    // Reading comes before the window is created, so a failure leaves no half-filled window
    // behind.
    if (!calendar::tryOrTell(
            [&] { pages = store::Recordset<store::HelpPage>(calendar.file(), store::queries::helpPages()).rows(); },
            QStringLiteral("The help pages could not be read.\n\n"), QStringLiteral("Help")))
        return nullptr;
    frmHelp* window = current.hold(new frmHelp(std::move(pages), owner));
    window->show();
    return window;
}

frmHelp::frmHelp(std::vector<store::HelpPage> pages, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      pages_(std::move(pages))
{
    setObjectName(QStringLiteral("frmHelp"));
    // The pages go away with the window, so opening help again after closing it reads them afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(pxSize(7395, 7125));
    setBackPicture(this, pictures::ruledPaper());

    buildPageArea();
    buildBrowseFrame();
    buildCommandButtons();
    // Must follow the three build calls, since it uses the button pointers they set.
    connectActions();
    qd::setTabOrder({txtText, cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast, cmdPrintPage, cmdPrintAll,
                     cmdHelpIndex, cmdExit});
    txtText->setFocus(Qt::OtherFocusReason);
    makeCancelButton(this, cmdExit);
    centreOnScreen(this);
    // Comes last because it writes to the title, the text and the counter, which have to exist by
    // then.
    showPage(0);
}

void frmHelp::buildPageArea()
{
    lblTitle = named<QLabel>(this, QStringLiteral("lblTitle"));
    lblTitle->setFont(designFont(QStringLiteral("Arial"), 14.25, true));
    lblTitle->setAlignment(Qt::AlignCenter);
    place(lblTitle, 120, 120, 7155, 495);

    txtText = named<QPlainTextEdit>(this, QStringLiteral("txtText"));
    txtText->setReadOnly(true);
    // A cursor of its own lets the keyboard scroll and select the text.
    txtText->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Tab moves on to the browse buttons instead of staying in the text.
    txtText->setTabChangesFocus(true);
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWhiteBack(txtText);
    place(txtText, 120, 720, 7155, 4560);
}

void frmHelp::buildBrowseFrame()
{
    Frame2 = named<QGroupBox>(this, QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Browse Help pages"));
    place(Frame2, 120, 5400, 3495, 1575);

    // `button` is a reference to the member pointer, so the assignment in the loop sets the member
    // itself, even through a const entry. The lefts are 810 apart for buttons 735 wide, which
    // leaves gaps of 75.
    const struct {
        QPushButton*& button;
        const char* name;
        const char* tooltip;
        QIcon picture;
        int left;
    } designs[] = {
        {cmdMoveFirst, "cmdMoveFirst", "Go to first help page", pictures::firstPage(), 165},
        {cmdMovePrevious, "cmdMovePrevious", "Go to previous help page", pictures::previousPage(), 975},
        {cmdMoveNext, "cmdMoveNext", "Go to next help page", pictures::nextPage(), 1785},
        {cmdMoveLast, "cmdMoveLast", "Go to last help page", pictures::lastPage(), 2595},
    };
    for (const auto& design : designs) {
        design.button = named<QPushButton>(Frame2, QLatin1String(design.name));
        place(design.button, design.left, 300, 735, 555);
        setBackColour(design.button, colours::vbRed);
        design.button->setIcon(design.picture);
        design.button->setIconSize({24, 24});
        design.button->setToolTip(QLatin1String(design.tooltip));
        // These buttons carry only a picture, so a screen reader needs the tooltip's words as
        // their name.
        design.button->setAccessibleName(QLatin1String(design.tooltip));
    }
    cmdMoveNext->setDefault(true);

    lblCounter = named<QLabel>(Frame2, QStringLiteral("lblCounter"));
    lblCounter->setAlignment(Qt::AlignCenter);
    lblCounter->setToolTip(QStringLiteral("Help topic page number"));
    place(lblCounter, 165, 1005, 3165, 375);
}

void frmHelp::buildCommandButtons()
{
    cmdPrintPage = dialogButton(this, QStringLiteral("cmdPrintPage"), QStringLiteral("&Print this Help page"));
    place(cmdPrintPage, 3735, 5490, 1710, 615);
    cmdPrintAll = dialogButton(this, QStringLiteral("cmdPrintAll"), QStringLiteral("Print &ALL help pages"));
    place(cmdPrintAll, 5565, 5490, 1710, 615);
    cmdHelpIndex = dialogButton(this, QStringLiteral("cmdHelpIndex"), QStringLiteral("Help &Index"),
                                QStringLiteral("Help Index"));
    place(cmdHelpIndex, 3735, 6225, 1710, 615);
    cmdExit = dialogButton(this, QStringLiteral("cmdExit"), QStringLiteral("&close help"));
    place(cmdExit, 5565, 6225, 1710, 615);
}

void frmHelp::connectActions()
{
    // None of these checks its target, because showPage clamps it: "previous" on the first page
    // asks for -1 and stays at 0, and "next" on the last of five pages asks for 5 and stays at 4.
    const auto toFirst = [this] { showPage(0); };
    const auto toPrevious = [this] { showPage(position_ - 1); };
    const auto toNext = [this] { showPage(position_ + 1); };
    const auto toLast = [this] { showPage(int(pages_.size()) - 1); };
    connect(cmdMoveFirst, &QPushButton::clicked, this, toFirst);
    connect(cmdMovePrevious, &QPushButton::clicked, this, toPrevious);
    connect(cmdMoveNext, &QPushButton::clicked, this, toNext);
    connect(cmdMoveLast, &QPushButton::clicked, this, toLast);
    connect(cmdPrintPage, &QPushButton::clicked, this, &frmHelp::printThisPage);
    connect(cmdPrintAll, &QPushButton::clicked, this, &frmHelp::printAllPages);
    connect(cmdHelpIndex, &QPushButton::clicked, this, &frmHelp::openIndex);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // The browse buttons have no caption that could carry an underlined letter, so their Alt keys
    // are separate shortcuts. The table copies the button pointers, which must therefore be set
    // already.
    const struct {
        QShortcut*& shortcut;
        const char* name;
        Qt::Key key;
        QPushButton* button;
    } keys[] = {{cmdDummyFirst, "cmdDummyFirst", Qt::Key_F, cmdMoveFirst},
                {cmdDummyBack, "cmdDummyBack", Qt::Key_V, cmdMovePrevious},
                {cmdDummyNext, "cmdDummyNext", Qt::Key_X, cmdMoveNext},
                {cmdDummyLast, "cmdDummyLast", Qt::Key_L, cmdMoveLast}};
    for (const auto& key : keys) {
        key.shortcut = new QShortcut(QKeySequence(Qt::ALT | key.key), this);
        key.shortcut->setObjectName(QLatin1String(key.name));
        // Clicking the button, rather than calling showPage directly, keeps the shortcut and the
        // mouse on one path.
        connect(key.shortcut, &QShortcut::activated, key.button, &QPushButton::click);
    }
}

// Enter on a button presses that button; anywhere else it pages forward.
void frmHelp::keyPressEvent(QKeyEvent* event)
{
    if (!pressOnEnter(*event, *this, [this] { cmdMoveNext->click(); }))
        QWidget::keyPressEvent(event);
}

// Without pages the window shows an empty page counted "0 of 0".
void frmHelp::showPage(int position)
{
    const int count = int(pages_.size());
    // With no pages, count - 1 is -1; the inner max lifts it to 0, because std::clamp is undefined
    // when the upper bound lies below the lower.
    position_ = std::clamp(position, 0, std::max(count - 1, 0));
    const store::HelpPage none;
    // Refers to the stored page or to the local empty one without copying either, so `none` has to
    // live until the end of the method.
    const store::HelpPage& page = count > 0 ? pages_[std::size_t(position_)] : none;
    lblTitle->setText(page.Title);
    txtText->setAccessibleName(page.Title);
    // The replacement works on a copy, so the page in pages_ keeps its CR LF line ends.
    txtText->setPlainText(QString(page.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Positions count from 0 and the label from 1: position 2 of 10 pages reads "3 of 10".
    lblCounter->setText(QStringLiteral("%1 of %2").arg(count > 0 ? position_ + 1 : 0).arg(count));
}

void frmHelp::openIndex()
{
    // Titles are listed in the order of pages_, so a place in this list is also a page position.
    QStringList titles;
    for (const store::HelpPage& page : pages_)
        titles << page.Title;
    showPage(frmHelpIndex::choose(titles, this));
}

}  // namespace qd::help
