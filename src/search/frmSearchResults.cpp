/*
 * Shows the hits of a search as lines of a fixed-pitch list and turns a chosen line into a jump. A
 * line's row is also the hit's index in the program variables, so the list must keep the order in
 * which the hits were stored. Choosing a line records the pending jump there, minimizes the window
 * and emits hitChosen; a later showHits() refills and restores the same window.
 */
#include "search/frmSearchResults.h"

#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/FocusSelectsLine.h"
#include "shared/CaptionLabel.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace qd::search {
namespace {

constexpr int Width = 8400;  // twips
constexpr int Height = 6000;
constexpr int ListLeft = 240;
constexpr int HeadingTop = 480;
constexpr int HeadingHeight = 450;

// Where the columns of a result line start, in characters (see hitLine).
constexpr int DateColumn = 0;
// Time and project number may overlap because a list shows only one of them: appointments have a
// time, to-do items a project number. The flag column serves both kinds.
constexpr int TimeColumn = 12;
constexpr int ProjectNumberColumn = 14;
constexpr int FlagColumn = 22;
constexpr int TextColumn = 30;

const QColor TooManyText{255, 0, 0};
const QColor TooManyBack{255, 224, 192};

}  // namespace

// The list is built first because buildHeadings() measures its font, position and frame. Closing
// deletes the window, so later results need a new one.
frmSearchResults::frmSearchResults(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmSearchResults"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pxSize(Width, Height));
    buildList();
    buildHeadings();
    buildButtons();
    makeCancelButton(this, cmdNeverMind);
    qd::setTabOrder({List1, cmdGo, cmdNeverMind, cmdPrintMe});
    centreOnScreen(this);
    List1->setFocus(Qt::OtherFocusReason);
}

void frmSearchResults::buildList()
{
    List1 = named<QListWidget>(this, QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Items found"));
    // The lines line up in columns by their blanks.
    List1->setFont(designFont(QStringLiteral("Courier New"), 9));
    setWhiteBack(List1);
    selectCurrentLineOnFocus(List1);
    // The top is 480 + 450 + 30 = 960 and the bottom 4800, just above lblTooMany at 4830.
    place(List1, ListLeft, HeadingTop + HeadingHeight + 30, Width - 2 * ListLeft, 3840);
    // Enter on a line, as well as a double click, goes to it.
    connect(List1, &QListWidget::itemActivated, this, &frmSearchResults::goToSelected);
}

// The headings stand over the columns of the list's lines.
void frmSearchResults::buildHeadings()
{
    Label4 = captionLabel(this, QStringLiteral("Label4"), QStringLiteral("Date range"));
    place(Label4, ListLeft, 120, 1200, 255);
    lblStartDate = named<QLabel>(this, QStringLiteral("lblStartDate"));
    place(lblStartDate, 1440, 120, 900, 255);
    Label3 = captionLabel(this, QStringLiteral("Label3"), QStringLiteral("thru"));
    Label3->setFont(designFont(QStringLiteral("MS Sans Serif"), 6.75));
    place(Label3, 2370, 150, 360, 225);
    lblEndDate = named<QLabel>(this, QStringLiteral("lblEndDate"));
    place(lblEndDate, 2760, 120, 900, 255);

    const int characterWidth = QFontMetrics(List1->font()).horizontalAdvance(QLatin1Char('0'));
    const int textLeft = List1->x() + List1->frameWidth() + 3;
    // Horizontal positions follow the font and are in pixels, so setGeometry() is used instead of
    // place(). With 7-pixel characters a heading at FlagColumn starts 22 * 7 = 154 pixels right of
    // textLeft and is 49 wide.
    const auto heading = [&](const QString& name, const QString& caption, int column, int columns) {
        QLabel* heading = captionLabel(this, name, caption);
        heading->setWordWrap(true);
        heading->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        heading->setGeometry(textLeft + column * characterWidth, px(HeadingTop), columns * characterWidth,
                             px(HeadingHeight));
        return heading;
    };
    Label1 = heading(QStringLiteral("Label1"), QStringLiteral("Date"), DateColumn, 8);
    lblTime = heading(QStringLiteral("lblTime"), QStringLiteral("Time"), TimeColumn, 8);
    lblProjectNumber = heading(QStringLiteral("lblProjectNumber"), QStringLiteral("Project number"),
                               ProjectNumberColumn, 8);
    lblStruckThru = heading(QStringLiteral("lblStruckThru"), QStringLiteral("Struck  thru?"), FlagColumn, 7);
    lblCompleted = heading(QStringLiteral("lblCompleted"), QStringLiteral(" Com- pleted?"), FlagColumn, 7);
    Label2 = heading(QStringLiteral("Label2"), QStringLiteral("Text"), TextColumn, 20);
}

void frmSearchResults::buildButtons()
{
    constexpr int Below = 4860;
    lblNumber = named<QLabel>(this, QStringLiteral("lblNumber"));
    lblNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblNumber, ListLeft, Below, 480, 255);
    lblItemsFound = captionLabel(this, QStringLiteral("lblItemsFound"), QStringLiteral("items found"));
    place(lblItemsFound, ListLeft + 540, Below, 1200, 255);
    // Lies over lblNumber and lblItemsFound; showHits() shows either this label or those two. The
    // 255 is written out, so a change of SearchHitLimit has to be made here as well.
    lblTooMany = captionLabel(this, QStringLiteral("lblTooMany"),
                       QStringLiteral("List limit of 255 has been reached.  You may wish to re-try with a narrower "
                                      "date range."));
    setSingleBorder(lblTooMany);
    setBackColour(lblTooMany, TooManyBack);
    setTextColour(lblTooMany, TooManyText);
    place(lblTooMany, ListLeft, Below - 30, Width - 2 * ListLeft, 315);
    lblTooMany->hide();

    cmdGo = dialogButton(this, QStringLiteral("cmdGo"), QStringLiteral("&Go to selected item"));
    place(cmdGo, ListLeft, 5340, 2400, 495);
    cmdNeverMind = dialogButton(this, QStringLiteral("cmdNeverMind"), QStringLiteral("&Never Mind"));
    place(cmdNeverMind, 3000, 5340, 2400, 495);
    cmdPrintMe = dialogButton(this, QStringLiteral("cmdPrintMe"), QStringLiteral("&Print me"));
    place(cmdPrintMe, 5760, 5340, 2400, 495);
    connect(cmdGo, &QPushButton::clicked, this, &frmSearchResults::goToSelected);
    connect(cmdNeverMind, &QPushButton::clicked, this, &frmSearchResults::neverMind);
    connect(cmdPrintMe, &QPushButton::clicked, this, &frmSearchResults::printMe);
}

// Replaces whatever an earlier search left in the window. keepHits() must have run before, since
// SearchListFull is read from the program variables here.
void frmSearchResults::showHits(const SearchRequest& request, const std::vector<SearchHit>& hits)
{
    appointments_ = searchesAppointments(request.box);
    setWindowTitle(resultsCaption(request));
    List1->clear();
    // Added in the order of `hits`, so that row and stored index agree.
    for (const SearchHit& hit : hits)
        List1->addItem(hitLine(hit, appointments_));

    lblTime->setVisible(appointments_);
    lblStruckThru->setVisible(appointments_);
    lblProjectNumber->setVisible(!appointments_);
    lblCompleted->setVisible(!appointments_);
    const bool full = vars().SearchListFull;
    lblTooMany->setVisible(full);
    lblNumber->setVisible(!full);
    lblItemsFound->setVisible(!full);
    lblNumber->setText(QString::number(List1->count()));
    lblStartDate->setText(request.from ? Format(*request.from, u"mm/dd/yy") : QStringLiteral("earliest"));
    lblEndDate->setText(request.through ? Format(*request.through, u"mm/dd/yy") : QStringLiteral("latest"));

    // goToSelected() leaves the window minimized, so a new list has to restore it.
    showNormal();
    platform::bringToFront(*this);
    // A single hit is selected at once, so Go works without a click.
    if (List1->count() == 1)
        List1->setCurrentRow(0);
    List1->setFocus(Qt::OtherFocusReason);
}

void frmSearchResults::goToSelected()
{
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    if (selected.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Please click on an entry"), QStringLiteral("Nothing selected"));
        return;
    }
    auto& v = vars();
    // The row is the index under which keepHits() stored the hit. A later search that fails or
    // finds nothing leaves the stored rows and dates alone, so they still belong to this list.
    v.SearchHitChosen = Byte(List1->row(selected.first()));
    // Set again because search() changes it before it knows whether there are hits.
    v.SearchHitsAreAppointments = appointments_;
    // Must be set before hitChosen is emitted, as the receiver looks here for the pending hit.
    v.SearchJumpPending = true;
    showMinimized();
    emit hitChosen(v.SearchHitDates[v.SearchHitChosen]);
}

// The object outlives close(), because its deletion waits for the event loop, so the signal can
// still be emitted.
void frmSearchResults::neverMind()
{
    close();
    emit searchAgainRequested();
}

// Prints a picture of the window as it stands: lines scrolled out of view are not on the page.
void frmSearchResults::printMe()
{
    if (!platform::printer().printImage(grab().toImage()))
        platform::dialogs().message(QStringLiteral("The form can't be printed"), QStringLiteral("Unable"));
}

// Only the user's close box asks for a new search; a close by the program
// (the user quitting) does not.
void frmSearchResults::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // close() sends an event that is not spontaneous, which keeps neverMind() from asking for a
    // new search twice.
    if (event->spontaneous())
        emit searchAgainRequested();
}

}  // namespace qd::search
