/*
 * Builds the window for one row of the day's to-do list, loads the item stored there and writes
 * changes back through the day's model. showEntry sets vars().SelectedRow and vars().IsNewEntry,
 * and the handlers read them later to find the row and to choose between adding and changing. The
 * completed mark lives in completed_, next to the title and details held by their boxes. Writes go
 * through stored(), which names the target day and row if the file refuses, and the window closes
 * only after a successful one.
 */
#include "editing/frmEditToDo.h"

#include "dayview/DayModel.h"
#include "dayview/DayPage.h"
#include "editing/EntryClipboard.h"
#include "editing/EntryCopy.h"
#include "editing/EntryPrint.h"
#include "editing/EntryTitleKeys.h"
#include "editing/EntryWriting.h"
#include "platform/Services.h"
#include "printing/PrintFailure.h"
#include "shared/CancelKey.h"
#include "shared/CharacterLimit.h"
#include "shared/ClickableLabel.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "store/Entries.h"
#include "store/EntryDetailsText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace qd::editing {
namespace {

constexpr int Width = 6600;  // twips
constexpr int Height = 6270;

using platform::Answer;
using platform::Buttons;

// Shared by Update, moveToNextDay and copyToOtherDays, which all turn down an empty title.
const QString NoTitle = QStringLiteral("Must have To Do Title beside Project Number");

}  // namespace

// showEntry comes last because it fills the controls and disables buttons that buildControls must
// have created; connectActions and orderTabStops need them as well.
frmEditToDo::frmEditToDo(dayview::DayPage& day, int row, QWidget* owner)
    : EntryEditor(day, QStringLiteral("frmEditToDo"), owner)
{
    setFixedSize(pxSize(Width, Height));
    buildControls();
    connectActions();
    orderTabStops();
    makeCancelButton(this, cmdAbandon);
    centreOnScreen(this);
    showEntry(row);
}

// Positions and sizes are in twips. Children of Frame1 are placed relative to the frame, the
// others relative to the window.
void frmEditToDo::buildControls()
{
    Image1 = named<QLabel>(this, QStringLiteral("Image1"));
    place(Image1, 120, 120, 480, 480);
    Image1->setPixmap(pictures::computerIcon().pixmap(px(480)));

    Label1 = named<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("To Do Item"));
    Label1->setFont(designFont(QStringLiteral("Arial"), 15.75));
    Label1->setAlignment(Qt::AlignCenter);
    place(Label1, 960, 120, 3600, 420);

    lblDate = named<QLabel>(this, QStringLiteral("lblDate"));
    place(lblDate, 720, 660, 1215, 255);

    const QFont rowFont = designFont(QStringLiteral("MS Sans Serif"), 9.75);
    lblProjectNumber = named<QLabel>(this, QStringLiteral("lblProjectNumber"));
    lblProjectNumber->setFont(rowFont);
    lblProjectNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSingleBorder(lblProjectNumber);
    place(lblProjectNumber, 120, 1080, 375, 315);

    imgCompleted = named<ClickableLabel>(this, QStringLiteral("imgCompleted"));
    imgCompleted->setAlignment(Qt::AlignCenter);
    place(imgCompleted, 570, 1132, 210, 210);
    // Gives the mark a picture and a state that agree from the start; showEntry changes them only
    // for a stored item.
    setCompleted(false);

    txtToDoText = named<QLineEdit>(this, QStringLiteral("txtToDoText"));
    txtToDoText->setAccessibleName(QStringLiteral("To Do item text"));
    txtToDoText->setFont(rowFont);
    txtToDoText->setValidator(new CharacterLimit(store::TitleLimit, txtToDoText));
    setWhiteBack(txtToDoText);
    place(txtToDoText, 840, 1080, 5640, 315);
    txtToDoText->setFocus(Qt::OtherFocusReason);

    ComcmdPrintMemand1 = dialogButton(this, QStringLiteral("ComcmdPrintMemand1"), QStringLiteral("&Print me"));
    place(ComcmdPrintMemand1, 4680, 120, 1800, 375);
    cmdToClipboard = dialogButton(this, QStringLiteral("cmdToClipboard"), QStringLiteral("C&opy to clipboard"));
    place(cmdToClipboard, 4680, 555, 1800, 375);

    Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Details"));
    place(Frame1, 120, 1560, 6360, 3300);
    txtMemo = named<QPlainTextEdit>(Frame1, QStringLiteral("txtMemo"));
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box for the next control instead of being typed into the details.
    txtMemo->setTabChangesFocus(true);
    setWhiteBack(txtMemo);
    place(txtMemo, 120, 300, 6120, 2880);

    cmdUpdate = dialogButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"),
                             QStringLiteral("Update the database with this data"));
    cmdDelete = dialogButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete this Item"));
    cmdCopy = dialogButton(this, QStringLiteral("cmdCopy"), QStringLiteral("&COPY this item to other day(s)"));
    cmdMove = dialogButton(this, QStringLiteral("cmdMove"), QStringLiteral("MO&VE this item to other day(s)"));
    cmdNextDay = dialogButton(this, QStringLiteral("cmdNextDay"), QStringLiteral("Move this item to N&EXT day"));
    cmdAbandon = dialogButton(this, QStringLiteral("cmdAbandon"), QStringLiteral("&Never Mind"),
                              QStringLiteral("Return to Day Display ignoring any changes made here"));
    int left = 120;
    // The left edges step by 1065 twips, from 120 to 5445, with 1005 for the button and 60 for the
    // gap. The last one ends at 6450, within the 6600 of the window.
    for (QPushButton* command : {cmdUpdate, cmdDelete, cmdCopy, cmdMove, cmdNextDay, cmdAbandon}) {
        place(command, left, 5040, 1005, 960);
        left += 1065;
    }

    // The access key of a button that lies outside the window.
    cmdDummyCompleted = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_M), this);
    cmdDummyCompleted->setObjectName(QStringLiteral("cmdDummyCompleted"));
}

// A click on the mark and Alt+M lead to the same toggle, so mouse and keyboard behave alike.
void frmEditToDo::connectActions()
{
    connect(imgCompleted, &ClickableLabel::clicked, this, &frmEditToDo::toggleCompleted);
    connect(cmdDummyCompleted, &QShortcut::activated, this, &frmEditToDo::toggleCompleted);
    // Owned by the title box, its QObject parent, so it needs no pointer here. Enter in the title
    // saves like the Update button.
    new EntryTitleKeys(txtToDoText, txtMemo, [this] { Update(); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmEditToDo::Update);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditToDo::deleteEntry);
    connect(cmdNextDay, &QPushButton::clicked, this, &frmEditToDo::moveToNextDay);
    connect(cmdCopy, &QPushButton::clicked, this, &frmEditToDo::copyToOtherDays);
    connect(cmdMove, &QPushButton::clicked, this, &frmEditToDo::moveToOtherDays);
    connect(ComcmdPrintMemand1, &QPushButton::clicked, this, &frmEditToDo::printMe);
    connect(cmdToClipboard, &QPushButton::clicked, this, &frmEditToDo::copyToClipboard);
    connect(cmdAbandon, &QPushButton::clicked, this, &QWidget::close);
}

// The title first, then its details, then the buttons as they read from the top.
void frmEditToDo::orderTabStops()
{
    qd::setTabOrder({txtToDoText, txtMemo, ComcmdPrintMemand1, cmdToClipboard, cmdUpdate, cmdDelete, cmdCopy, cmdMove,
                     cmdNextDay, cmdAbandon});
}

// Loads the row, counted from 0, and settles whether this is a new item or a stored one, on which
// Update and deleteEntry depend.
void frmEditToDo::showEntry(int row)
{
    auto& v = vars();
    const Date day = day_.shownDate();
    lblDate->setText(Format(day, u"mm/dd/yy"));
    // The user sees rows counted from 1: row 0 shows as 1, row 23 as 24. The printed page takes
    // its project number from this label.
    lblProjectNumber->setText(QString::number(row + 1));
    v.SelectedRow = Byte(row);

    const QString date = Format(day, u"dddd, mmmm dd, yyyy");
    // A free row is not looked up at all. A row that looks taken but has no record any more gives
    // an empty optional as well, and the editor opens for a new item.
    if (const std::optional<store::ToDoItem> stored = day_.day().toDoRow(row).isFree() ? std::nullopt
                                                                                      : day_.day().toDoAt(row)) {
        setWindowTitle(QStringLiteral("View/Edit To Do Item for ") + date);
        const store::ToDoItem& item = *stored;
        txtToDoText->setText(item.Text);
        // An old Memo stays in the record after its details were emptied;
        // only Details says whether there are any.
        if (item.Details)
            txtMemo->setPlainText(store::detailsForEditing(item.Memo));
        setCompleted(item.Completed);
        v.IsNewEntry = false;
    } else {
        v.IsNewEntry = true;
        setWindowTitle(QStringLiteral("New To Do Item for ") + date);
        // Copying and moving need a stored item. Delete stays enabled, since for a new one it just
        // closes the window.
        for (QPushButton* notForNew : {cmdCopy, cmdMove, cmdNextDay})
            disableDialogButton(notForNew);
    }
}

// The only place that sets the flag after construction, so that completed_ and the tick drawn in
// imgCompleted cannot drift apart.
void frmEditToDo::setCompleted(bool completed)
{
    completed_ = completed;
    setTicked(imgCompleted, completed);
}

QString frmEditToDo::title() const
{
    return txtToDoText->text();
}

// Turns the text back from its editing form into the stored one, reversing detailsForEditing in
// showEntry. Writes, prints and copies all take the details from here.
QString frmEditToDo::details() const
{
    return store::detailsAsStored(txtMemo->toPlainText());
}

ToDoItemSheet frmEditToDo::sheet() const
{
    return {day_.userName(), day_.shownDate(), lblProjectNumber->text(), completed_, title(), details()};
}

// Marking is the last step of finishing an item, so it saves at once;
// unmarking may be one edit among others and waits for Update.
void frmEditToDo::toggleCompleted()
{
    if (completed_) {
        setCompleted(false);
        return;
    }
    // Must come before Update, which reads completed_ for the fields it writes. If Update does not
    // save, for example because the title is empty, the tick stays and the window may still be
    // open.
    setCompleted(true);
    Update();
}

void frmEditToDo::Update()
{
    const auto& v = vars();
    // Nothing is written without a title: OK goes back to the editor, Cancel closes it and drops
    // the edits.
    if (title().isEmpty()) {
        if (platform::dialogs().message(NoTitle, QStringLiteral("No Entry"), Buttons::OKCancel) == Answer::Cancel)
            close();
        return;
    }
    const int row = v.SelectedRow;
    const Date day = day_.shownDate();
    const store::ToDoFields fields{title(), completed_, details()};
    dayview::DayModel& model = day_.day();
    // stored() gets the same day and row that the model writes to, so that the message about a
    // taken row names the right place.
    const bool saved = stored(
        [&] {
            if (v.IsNewEntry)
                model.addToDo(row, fields);
            else
                model.changeToDo(row, fields);
        },
        day, row);
    // A refused write leaves the window open with the typed text in it.
    if (saved)
        close();
}

void frmEditToDo::deleteEntry()
{
    const auto& v = vars();
    if (!deleteConfirmed(QStringLiteral("Are you sure you want to delete this To Do Item?")))
        return;
    // A new item has nothing in the file, so it goes straight to close(). For a stored one a
    // refused delete returns first and keeps the window open.
    if (!v.IsNewEntry) {
        const int row = v.SelectedRow;
        if (!stored([&] { day_.day().deleteToDo(row); }, day_.shownDate(), row))
            return;
    }
    close();
}

// Moves the item to the day after the shown one, into the lowest free row there, which need not be
// the row it has now. Turned down for a new item, an empty title or a full list.
void frmEditToDo::moveToNextDay()
{
    if (refusedAsNew() || refusedWithoutTitle(title(), NoTitle))
        return;
    const Date next = day_.shownDate().addDays(1);
    dayview::DayModel& model = day_.day();
    // Looked up in the database because the model's rows belong to the shown day. This does not
    // reserve the row: if it is taken before the write, stored() reports that.
    const std::optional<int> free = store::lowestFreeToDoRow(model.toDoItems().database(), next);
    if (!free) {
        platform::dialogs().message(QStringLiteral("Cannot move to") + Format(next, u"Mm/Dd/yyyy"),
                                    QStringLiteral("To Do List is Full"), Buttons::OK);
        return;
    }
    const int row = vars().SelectedRow;
    // The moved item gets the title and details as they stand in the boxes, unsaved edits
    // included, and arrives as not completed whatever the mark shows. The next day and its row are
    // passed on, so a refusal names the destination.
    if (stored([&] { model.moveToDo(row, next, *free, {title(), false, details()}); }, next, *free))
        close();
}

// False when turned down beforehand, true once copyEntryToOtherDays has run, whatever came of it.
// Only title and details go into the strip; the completed state and the time fields are left
// alone.
bool frmEditToDo::copyToOtherDays()
{
    if (refusedAsNew() || refusedWithoutTitle(title(), NoTitle))
        return false;
    CopyStrip strip;
    strip.text = title();
    strip.memo = details();
    copyEntryToOtherDays(day_.day().toDoItems().database(), false, strip);
    return true;
}

// Prints what the window shows, saved or not, and passes the result on so that a failed print is
// reported.
void frmEditToDo::printMe()
{
    printing::tellIfNotPrinted(printToDoItem(platform::printer(), sheet()), QStringLiteral("to-do item"));
}

void frmEditToDo::copyToClipboard()
{
    PrintToClipboard(toDoClipboardText(sheet()));
}

// Day and row serve the message only; the lambda decides what is written and where.
bool frmEditToDo::stored(const std::function<void()>& write, Date day, int row)
{
    return written(writeToDo(write, day, row));
}


}  // namespace qd::editing
