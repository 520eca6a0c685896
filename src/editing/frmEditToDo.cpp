#include "editing/frmEditToDo.h"

#include "dayview/frmDisplayDay.h"
#include "editing/EditorOpening.h"
#include "editing/EntryClipboard.h"
#include "editing/EntryCopy.h"
#include "editing/EntryDetailsText.h"
#include "editing/EntryTitleKeys.h"
#include "editing/ToDoWriting.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "shared/WrappingButton.h"
#include "store/Entries.h"
#include "store/Queries.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <SQLiteCpp/Transaction.h>

namespace qd::editing {
namespace {

constexpr int Width = 6600;  // twips
constexpr int Height = 6270;
constexpr int TitleLimit = 50;

using platform::Answer;
using platform::Buttons;

template <class Widget>
Widget* named(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* command = new WrappingButton(caption, parent);
    command->setObjectName(QLatin1String(name));
    setBackColour(command, colours::DialogButton);
    return command;
}

void tick(QLabel* box, bool ticked)
{
    box->setPixmap(ticked ? pictures::checkedBox() : pictures::uncheckedBox());
}

void setWhiteBack(QWidget* textBox)
{
    QPalette palette = textBox->palette();
    palette.setColor(QPalette::Base, colours::vbWhite);
    textBox->setPalette(palette);
}

}  // namespace

void openToDoEditor(dayview::frmDisplayDay& dayView, int row)
{
    QPointer<frmEditToDo> editor = new frmEditToDo(dayView, row);
    platform::showModal(*editor);
    // Read before the day view is replaced: the reload tears down the view
    // that owns the closed editor.
    if (editor && editor->dayNeedsReload())
        dayView.Timer5->start();
}

frmEditToDo::frmEditToDo(dayview::frmDisplayDay& dayView, int row)
    : QWidget(&dayView, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint),
      dayView_(dayView)
{
    setObjectName(QStringLiteral("frmEditToDo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pxSize(Width, Height));
    buildControls();
    connectActions();
    makeCancelButton(this, cmdAbandon);
    centreOnScreen(this);
    showItem(row);
}

void frmEditToDo::buildControls()
{
    Image1 = named<QLabel>(this, "Image1");
    place(Image1, 120, 120, 480, 480);
    Image1->setPixmap(pictures::computerIcon().pixmap(px(480)));

    Label1 = named<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("To Do Item"));
    Label1->setFont(designFont(QStringLiteral("Arial"), 15.75));
    Label1->setAlignment(Qt::AlignCenter);
    place(Label1, 960, 120, 3600, 420);

    lblDate = named<QLabel>(this, "lblDate");
    place(lblDate, 720, 660, 1215, 255);

    const QFont rowFont = designFont(QStringLiteral("MS Sans Serif"), 9.75);
    lblProjectNumber = named<QLabel>(this, "lblProjectNumber");
    lblProjectNumber->setFont(rowFont);
    lblProjectNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSingleBorder(lblProjectNumber);
    place(lblProjectNumber, 120, 1080, 375, 315);

    imgCompleted = named<ClickableLabel>(this, "imgCompleted");
    imgCompleted->setAlignment(Qt::AlignCenter);
    place(imgCompleted, 570, 1132, 210, 210);
    setCompleted(false);

    txtToDoText = named<QLineEdit>(this, "txtToDoText");
    txtToDoText->setFont(rowFont);
    txtToDoText->setMaxLength(TitleLimit);
    setWhiteBack(txtToDoText);
    place(txtToDoText, 840, 1080, 5640, 315);

    ComcmdPrintMemand1 = button(this, "ComcmdPrintMemand1", QStringLiteral("&Print me"));
    place(ComcmdPrintMemand1, 4680, 120, 1800, 375);
    cmdToClipboard = button(this, "cmdToClipboard", QStringLiteral("C&opy to clipboard"));
    place(cmdToClipboard, 4680, 555, 1800, 375);

    Frame1 = named<QGroupBox>(this, "Frame1");
    Frame1->setTitle(QStringLiteral("Details"));
    place(Frame1, 120, 1560, 6360, 3300);
    txtMemo = named<QPlainTextEdit>(Frame1, "txtMemo");
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMemo->setTabChangesFocus(true);
    setWhiteBack(txtMemo);
    place(txtMemo, 120, 300, 6120, 2880);

    cmdUpdate = button(this, "cmdUpdate", QStringLiteral("&Update"));
    cmdUpdate->setToolTip(QStringLiteral("Update the database with this data"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete this Item"));
    cmdCopy = button(this, "cmdCopy", QStringLiteral("&COPY this item to other day(s)"));
    cmdMove = button(this, "cmdMove", QStringLiteral("MO&VE this item to other day(s)"));
    cmdNextDay = button(this, "cmdNextDay", QStringLiteral("Move this item to N&EXT day"));
    cmdAbandon = button(this, "cmdAbandon", QStringLiteral("&Never Mind"));
    cmdAbandon->setToolTip(QStringLiteral("Return to Day Display ignoring any changes made here"));
    int left = 120;
    for (QPushButton* command : {cmdUpdate, cmdDelete, cmdCopy, cmdMove, cmdNextDay, cmdAbandon}) {
        place(command, left, 5040, 1005, 960);
        left += 1065;
    }

    // The access key of a button that lies outside the window.
    cmdDummyCompleted = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_M), this);
    cmdDummyCompleted->setObjectName(QStringLiteral("cmdDummyCompleted"));
}

void frmEditToDo::connectActions()
{
    connect(imgCompleted, &ClickableLabel::clicked, this, &frmEditToDo::toggleCompleted);
    connect(cmdDummyCompleted, &QShortcut::activated, this, &frmEditToDo::toggleCompleted);
    new EntryTitleKeys(txtToDoText, txtMemo, [this] { updateItem(); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmEditToDo::updateItem);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditToDo::deleteItem);
    connect(cmdNextDay, &QPushButton::clicked, this, &frmEditToDo::moveToNextDay);
    connect(cmdCopy, &QPushButton::clicked, this, &frmEditToDo::copyToOtherDays);
    connect(cmdMove, &QPushButton::clicked, this, &frmEditToDo::moveToOtherDays);
    connect(ComcmdPrintMemand1, &QPushButton::clicked, this, &frmEditToDo::printItem);
    connect(cmdToClipboard, &QPushButton::clicked, this, &frmEditToDo::copyToClipboard);
    connect(cmdAbandon, &QPushButton::clicked, this, &QWidget::close);
}

void frmEditToDo::showItem(int row)
{
    auto& v = vars();
    dayView_.ClearRowHighlights();
    setBackColour(dayView_.lblProjectNumber[row], dayview::frmDisplayDay::highlightColour());
    setBackColour(dayView_.lblToDoText[row], dayview::frmDisplayDay::highlightColour());

    lblDate->setText(Format(v.DisplayDate, u"mm/dd/yy"));
    lblProjectNumber->setText(dayView_.lblProjectNumber[row]->text());
    v.SelectedRow = Byte(row);

    const QString date = Format(v.DisplayDate, u"dddd, mmmm dd, yyyy");
    if (!dayView_.lblToDoText[row]->text().isEmpty()) {
        setWindowTitle(QStringLiteral("View/Edit To Do Item for ") + date);
        store::Recordset<store::ToDoItem>& items = dayView_.Data2();
        store::findByFormLocation(items, row);
        const store::ToDoItem& item = items.current();
        txtToDoText->setText(item.Text);
        // An old Memo stays in the record after its details were emptied;
        // only Details says whether there are any.
        if (item.Details)
            txtMemo->setPlainText(detailsForEditing(item.Memo));
        setCompleted(item.Completed);
        v.IsNewEntry = false;
    } else {
        v.IsNewEntry = true;
        setWindowTitle(QStringLiteral("New To Do Item for ") + date);
        for (QPushButton* command : {cmdCopy, cmdMove, cmdNextDay}) {
            command->setEnabled(false);
            setBackColour(command, colours::system(colours::System::ButtonFace));
        }
    }
}

void frmEditToDo::setCompleted(bool completed)
{
    completed_ = completed;
    tick(imgCompleted, completed);
}

QString frmEditToDo::title() const
{
    return txtToDoText->text();
}

QString frmEditToDo::details() const
{
    return detailsAsStored(txtMemo->toPlainText());
}

ToDoItemSheet frmEditToDo::sheet() const
{
    return {dayView_.lblUserName->text(), vars().DisplayDate, lblProjectNumber->text(), completed_, title(),
            details()};
}

// Marking is the last step of finishing an item, so it saves at once;
// unmarking may be one edit among others and waits for Update.
void frmEditToDo::toggleCompleted()
{
    if (completed_) {
        setCompleted(false);
        return;
    }
    setCompleted(true);
    updateItem();
}

void frmEditToDo::updateItem()
{
    const auto& v = vars();
    if (title().isEmpty()) {
        if (platform::dialogs().message(QStringLiteral("Must have To Do Title beside Project Number"),
                                        QStringLiteral("No Entry"), Buttons::OKCancel)
            == Answer::Cancel)
            close();
        return;
    }
    const int row = v.SelectedRow;
    const store::ToDoFields fields{title(), completed_, details()};
    store::Recordset<store::ToDoItem>& items = dayView_.Data2();
    const bool written = stored(
        [&] {
            if (v.IsNewEntry)
                store::addToDo(items, v.DisplayDate, row, fields);
            else
                store::changeToDo(items, fields);
        },
        v.DisplayDate, row);
    if (!written)
        return;
    dayView_.lblToDoText[row]->setText(fields.text);
    tick(dayView_.imgToDoDetails[row], !fields.details.isEmpty());
    tick(dayView_.imgCompleted[row], fields.completed);
    close();
}

void frmEditToDo::deleteItem()
{
    const auto& v = vars();
    const QString question = MovePending ? QStringLiteral("Delete this original?")
                                         : QStringLiteral("Are you sure you want to delete this To Do Item?");
    MovePending = false;
    if (platform::dialogs().message(question, QStringLiteral("Confirm Delete"), Buttons::YesNo) != Answer::Yes)
        return;
    if (!v.IsNewEntry) {
        const int row = v.SelectedRow;
        if (!stored([&] { store::deleteAt(dayView_.Data2(), row); }, v.DisplayDate, row))
            return;
        clearDayViewRow(row);
    }
    close();
}

void frmEditToDo::moveToNextDay()
{
    if (refusedAsNew() || refusedWithoutTitle())
        return;
    const auto& v = vars();
    const Date next = v.DisplayDate.addDays(1);
    store::Recordset<store::ToDoItem>& items = dayView_.Data2();
    store::Database& db = items.database();
    const std::optional<int> free = store::lowestFreeToDoRow(db, next);
    if (!free) {
        platform::dialogs().message(QStringLiteral("Cannot move to") + Format(next, u"Mm/Dd/yyyy"),
                                    QStringLiteral("To Do List is Full"), Buttons::OK);
        return;
    }
    const int row = v.SelectedRow;
    // The copy and the removal succeed or fail together, so the item is
    // never lost between the two days nor left on both.
    const bool written = stored(
        [&] {
            SQLite::Transaction move(db.sql());
            store::Recordset<store::ToDoItem> Data1(db, store::queries::toDosOnDay(next));
            store::addToDo(Data1, next, *free, {title(), false, details()});
            store::deleteAt(items, row);
            move.commit();
        },
        next, *free);
    if (!written) {
        // A commit that failed was rolled back after the item had already
        // left the snapshot: read the day again so the item is current.
        items.refresh();
        store::findByFormLocation(items, row);
        return;
    }
    clearDayViewRow(row);
    close();
}

bool frmEditToDo::copyToOtherDays()
{
    if (refusedAsNew() || refusedWithoutTitle())
        return false;
    CopyStrip strip;
    strip.text = title();
    strip.memo = details();
    copyEntryToOtherDays(dayView_.Data2().database(), false, strip);
    return true;
}

// The original is offered for deletion whether or not anything was copied.
void frmEditToDo::moveToOtherDays()
{
    if (!copyToOtherDays())
        return;
    MovePending = true;
    deleteItem();
}

void frmEditToDo::printItem()
{
    printToDoItem(platform::printer(), sheet());
}

void frmEditToDo::copyToClipboard()
{
    PrintToClipboard(toDoClipboardText(sheet()));
}

// After a refused write the grid may not show what the file holds (an item
// the copy picker stored after the day was shown): the day is read again
// once the editor has closed.
bool frmEditToDo::stored(const std::function<void()>& write, Date day, int row)
{
    if (writeToDo(write, day, row))
        return true;
    dayNeedsReload_ = true;
    return false;
}

// Moves and copies store the title as it stands: an item without one would
// show as a free row on the other day, out of the user's reach.
bool frmEditToDo::refusedWithoutTitle()
{
    if (!title().isEmpty())
        return false;
    platform::dialogs().message(QStringLiteral("Must have To Do Title beside Project Number"),
                                QStringLiteral("No Entry"), Buttons::OK);
    return true;
}

bool frmEditToDo::refusedAsNew()
{
    if (!vars().IsNewEntry)
        return false;
    platform::dialogs().message(QStringLiteral("Please update before copying"), QStringLiteral("Nothing to copy"),
                                Buttons::OK);
    return true;
}

void frmEditToDo::clearDayViewRow(int row)
{
    dayView_.lblToDoText[row]->clear();
    tick(dayView_.imgToDoDetails[row], false);
    tick(dayView_.imgCompleted[row], false);
}

}  // namespace qd::editing
