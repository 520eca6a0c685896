/*
 * Builds the window for one appointment slot, fills it from the day's model and sends the user's
 * changes back through that model. The constructor creates the controls and then loads the slot,
 * which sets vars().SelectedRow and vars().IsNewEntry; the button handlers read these two to know
 * which slot they work on and whether to add or change. A write is passed as a lambda to stored(),
 * and the window closes only when that returns true. Printing, the clipboard and copying to other
 * days take what the controls show at that moment, unsaved edits included.
 */
#include "editing/frmEditAppt.h"

#include "dayview/DayModel.h"
#include "dayview/DayPage.h"
#include "editing/EntryClipboard.h"
#include "editing/EntryCopy.h"
#include "editing/EntryPrint.h"
#include "editing/EntryTitleKeys.h"
#include "editing/EntryWriting.h"
#include "editing/frmNewStartTime.h"
#include "platform/Services.h"
#include "printing/PrintFailure.h"
#include "shared/CancelKey.h"
#include "shared/CharacterLimit.h"
#include "shared/Format.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "store/Entries.h"
#include "store/EntryDetailsText.h"
#include "store/StoreError.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qd::editing {

using store::LastSlot;

namespace {

// Shared by Update and copyToOtherDays, which both turn down an empty title.
const QString NoTitle = QStringLiteral("Must have Appointment Title beside time");

}  // namespace

// The order matters: orderTabStops needs the controls and the buttons, showEntry fills the
// controls and disables some of the buttons, and makeCancelButton needs cmdAbandon to exist.
frmEditAppt::frmEditAppt(dayview::DayPage& day, int slot, QWidget* owner)
    : EntryEditor(day, QStringLiteral("frmEditAppt"), owner)
{
    setFixedSize(pxSize(Width, Height));
    buildControls();
    buildButtons();
    orderTabStops();
    showEntry(slot);
    makeCancelButton(this, cmdAbandon);
    centreOnScreen(this);
}

// Positions and sizes are in twips, like Width and Height. Nothing here depends on the slot;
// showEntry fills in the date, times and texts later.
void frmEditAppt::buildControls()
{
    Label1 = named<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Appointment"));
    Label1->setFont(designFont(QStringLiteral("Arial"), 15.75));
    Label1->setAlignment(Qt::AlignCenter);
    place(Label1, 1800, 60, 2880, 435);

    lblDate = named<QLabel>(this, QStringLiteral("lblDate"));
    place(lblDate, 120, 120, 1215, 255);

    Label2 = named<QLabel>(this, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Time"));
    Label2->setAlignment(Qt::AlignCenter);
    place(Label2, 120, 960, 855, 255);

    lblApptTime = named<QLabel>(this, QStringLiteral("lblApptTime"));
    lblApptTime->setAlignment(Qt::AlignCenter);
    setSingleBorder(lblApptTime);
    place(lblApptTime, 120, 1215, 855, 315);

    Label3 = named<QLabel>(this, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("through"));
    Label3->setAlignment(Qt::AlignCenter);
    place(Label3, 120, 1680, 855, 255);

    lstEndTime = named<QListWidget>(this, QStringLiteral("lstEndTime"));
    lstEndTime->setToolTip(QStringLiteral("Scroll to desired end-time then click on end-time to highlight."));
    lstEndTime->setAccessibleName(QStringLiteral("End time"));
    lstEndTime->setSelectionMode(QAbstractItemView::SingleSelection);
    lstEndTime->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstEndTime->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(lstEndTime, 120, 1935, 855, 255);
    // A double click on an end time picks it and saves in one go, since Update reads the list's
    // current row.
    connect(lstEndTime, &QListWidget::itemDoubleClicked, this, [this] { Update(); });

    txtApptText = named<QLineEdit>(this, QStringLiteral("txtApptText"));
    txtApptText->setAccessibleName(QStringLiteral("Appointment text"));
    txtApptText->setValidator(new CharacterLimit(store::TitleLimit, txtApptText));
    txtApptText->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75));
    setWhiteBack(txtApptText);
    place(txtApptText, 1080, 1200, 5400, 345);
    // Opening a slot is mostly to type its title.
    txtApptText->setFocus(Qt::OtherFocusReason);

    Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Details"));
    place(Frame1, 1080, 2160, 5400, 2280);
    txtMemo = named<QPlainTextEdit>(Frame1, QStringLiteral("txtMemo"));
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character into the details, which
    // the tab order relies on.
    txtMemo->setTabChangesFocus(true);
    setWhiteBack(txtMemo);
    // Measured from Frame1, its parent, not from the window: 120 here lies at 1080 + 120 = 1200 in
    // the window.
    place(txtMemo, 120, 300, 5160, 1860);

    // Not leaked: the filter makes the title box its QObject parent and is deleted with it. Enter
    // in the title thus does the same as the Update button.
    new EntryTitleKeys(txtApptText, txtMemo, [this] { Update(); });
}

// moveToOtherDays is not declared in this class but inherited from EntryEditor, while deleteEntry
// and copyToOtherDays override functions of that base. cmdAbandon is wired straight to close(), so
// it writes nothing.
void frmEditAppt::buildButtons()
{
    cmdPrintMe = dialogButton(this, QStringLiteral("cmdPrintMe"), QStringLiteral("&Print me"));
    place(cmdPrintMe, 4920, 120, 1560, 375);
    cmdToClipboard = dialogButton(this, QStringLiteral("cmdToClipboard"), QStringLiteral("C&opy to clipboard"));
    place(cmdToClipboard, 4920, 540, 1560, 375);
    cmdStrikeout = dialogButton(this, QStringLiteral("cmdStrikeout"), QStringLiteral("&Strikeout"),
                                QStringLiteral("Click here to strike out text, indicating completion of appointment"));
    place(cmdStrikeout, 1080, 1680, 1695, 375);
    cmdremovestrikeout = dialogButton(this, QStringLiteral("cmdremovestrikeout"), QStringLiteral("&Remove strikeout"));
    place(cmdremovestrikeout, 2880, 1680, 1695, 375);

    cmdUpdate = dialogButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"),
                             QStringLiteral("Update the database with this data"));
    cmdDelete = dialogButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete this appointment"));
    cmdCopy = dialogButton(this, QStringLiteral("cmdCopy"), QStringLiteral("&COPY this appointment to other day(s)"));
    cmdMove = dialogButton(this, QStringLiteral("cmdMove"), QStringLiteral("MO&VE this appointment to other day(s)"));
    cmdChangeTime = dialogButton(this, QStringLiteral("cmdChangeTime"), QStringLiteral("Change Appointment &Time"));
    cmdAbandon = dialogButton(this, QStringLiteral("cmdAbandon"), QStringLiteral("&Never Mind"),
                              QStringLiteral("Return to Day Display ignoring any changes made here"));
    QPushButton* const bottomRow[] = {cmdUpdate, cmdDelete, cmdCopy, cmdMove, cmdChangeTime, cmdAbandon};
    constexpr int ButtonWidth = 1010;
    constexpr int Gap = 60;
    // The left edges step by 1010 + 60 = 1070 twips, from 120 to 5470. The last button ends at
    // 6480, which leaves the same margin of 120 on the right of the 6600 wide window.
    for (int i = 0; i < 6; ++i)
        place(bottomRow[i], 120 + i * (ButtonWidth + Gap), 4620, ButtonWidth, 855);

    connect(cmdPrintMe, &QPushButton::clicked, this, &frmEditAppt::printMe);
    connect(cmdToClipboard, &QPushButton::clicked, this, &frmEditAppt::copyToClipboard);
    connect(cmdStrikeout, &QPushButton::clicked, this, &frmEditAppt::strikeOut);
    connect(cmdremovestrikeout, &QPushButton::clicked, this, &frmEditAppt::removeStrikeout);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmEditAppt::Update);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditAppt::deleteEntry);
    connect(cmdCopy, &QPushButton::clicked, this, &frmEditAppt::copyToOtherDays);
    connect(cmdMove, &QPushButton::clicked, this, &frmEditAppt::moveToOtherDays);
    connect(cmdChangeTime, &QPushButton::clicked, this, &frmEditAppt::changeTime);
    connect(cmdAbandon, &QPushButton::clicked, this, &QWidget::close);
}

// The title first, then what is typed or picked with it, then the buttons
// as they read from the top.
void frmEditAppt::orderTabStops()
{
    qd::setTabOrder({txtApptText, txtMemo, lstEndTime, cmdPrintMe, cmdToClipboard, cmdStrikeout, cmdremovestrikeout,
                     cmdUpdate, cmdDelete, cmdCopy, cmdMove, cmdChangeTime, cmdAbandon});
}

// Works on an editor whose list and texts are still empty: it appends the end times without
// clearing the list first, so it is meant to run once for each window.
void frmEditAppt::showEntry(int slot)
{
    auto& v = vars();
    const Date day = day_.shownDate();
    lblDate->setText(Format(day, u"mm/dd/yy"));
    dayview::DayModel& model = day_.day();
    lblApptTime->setText(model.slotTime(slot));
    // Row 0 is the end of the slot itself and row k the end of the slot k places later, up to the
    // last slot of the day. A slot that starts at 9:00 gives 9:29 as its end. Update and
    // copyToOtherDays depend on this match between row and number of further slots.
    for (int i = slot; i <= LastSlot; ++i)
        lstEndTime->addItem(Format(store::slotStart(day, i).addMinutes(29), u"h:Nna/p"));
    // From here on the handlers take the slot from this variable, as the editor keeps no copy of
    // its own.
    v.SelectedRow = Byte(slot);

    const QString title = Format(day, u"dddd, mmmm dd, yyyy");
    // The record is looked up only when the slot's row is not free. If the row looks taken but
    // appointmentAt finds no record, the optional is empty too and the editor opens as for a new
    // appointment.
    if (const std::optional<store::Appointment> stored = model.slotRow(slot).isFree() ? std::nullopt
                                                                                       : model.appointmentAt(slot)) {
        setWindowTitle(QStringLiteral("View/Edit Appointment for ") + title);
        const store::Appointment& record = *stored;
        setTitleStruck(record.Strikethru);
        txtApptText->setText(record.Text);
        // The Details flag decides, not the Memo text: without the flag the box stays empty,
        // whatever Memo holds.
        if (record.Details)
            txtMemo->setPlainText(store::detailsForEditing(record.Memo));
        // A span stored longer than the day has room for shows as running
        // to the last slot, as the day view draws it.
        lstEndTime->setCurrentRow(store::coveredSlots(record));
        v.IsNewEntry = false;
        return;
    }
    v.IsNewEntry = true;
    setWindowTitle(QStringLiteral("New Appointment for ") + title);
    // These three need a stored record to work from. Delete stays enabled, because for a new entry
    // it only closes the window.
    for (QPushButton* notForNew : {cmdCopy, cmdMove, cmdChangeTime})
        disableDialogButton(notForNew);
    // A new appointment covers just its own slot until a later end time is picked.
    lstEndTime->setCurrentRow(0);
}

// The font of the title box is the only place where the editor keeps the struck state. Update and
// sheet() read it from here, so a change to that font must preserve the strike-out.
bool frmEditAppt::titleStruck() const
{
    return txtApptText->font().strikeOut();
}

// Changes a copy of the current font and sets it back, so that family and size stay as
// buildControls chose them.
void frmEditAppt::setTitleStruck(bool struck)
{
    QFont font = txtApptText->font();
    font.setStrikeOut(struck);
    txtApptText->setFont(font);
}

// The counterpart of detailsForEditing in showEntry: what leaves the box for a write, a print or a
// copy goes through here to get the stored line ends.
QString frmEditAppt::details() const
{
    return store::detailsAsStored(txtMemo->toPlainText());
}

// Empty when the list has no current row.
QString frmEditAppt::endTimeText() const
{
    const QListWidgetItem* end = lstEndTime->currentItem();
    return end ? end->text() : QString();
}

// The values are matched to the fields of AppointmentSheet by position, so their order must follow
// that struct.
AppointmentSheet frmEditAppt::sheet() const
{
    return {day_.userName(), day_.shownDate(), lblApptTime->text(), endTimeText(), txtApptText->text(),
            titleStruck(), details()};
}

// The slot only names the place in the message about a refused write; where the data goes is up to
// the lambda. For a move this must therefore be the target slot.
bool frmEditAppt::stored(const std::function<void()>& write, int slot)
{
    return written(writeAppointment(write, day_.day().slotTime(slot)));
}

// The day's model writes the file first and draws the rows after, so that
// a refused write leaves the rows showing what is stored.
void frmEditAppt::Update()
{
    // Nothing is written without a title. OK leaves the editor open to type one, Cancel closes it
    // and drops the edits.
    if (txtApptText->text().isEmpty()) {
        const platform::Answer answer =
            platform::dialogs().message(NoTitle, QStringLiteral("No Entry"), platform::Buttons::OKCancel);
        if (answer == platform::Answer::Cancel)
            close();
        return;
    }
    const auto& v = vars();
    const int s = v.SelectedRow;
    // The row is the number of further slots: row 0 covers one slot, row 2 covers three.
    const int k = lstEndTime->currentRow();
    const store::AppointmentFields fields{txtApptText->text(), k, titleStruck(), details()};
    dayview::DayModel& model = day_.day();
    const bool saved = stored([&] {
        if (v.IsNewEntry)
            model.addAppointment(s, fields);
        else
            model.changeAppointment(s, fields);
    }, s);
    // After a refusal the window stays open with everything typed still in it.
    if (saved)
        close();
}

// Striking out saves and closes at once. The font must change before Update runs, because Update
// reads the struck state from it.
void frmEditAppt::strikeOut()
{
    setTitleStruck(true);
    Update();
}

// Unlike strikeOut this only changes the display; the stored record keeps its strike-out until
// Update is used.
void frmEditAppt::removeStrikeout()
{
    setTitleStruck(false);
}

// Moves the stored appointment to another slot of the same day. Each check returns with the editor
// still open, and nothing is written until moveAppointment at the end.
void frmEditAppt::changeTime()
{
    auto& v = vars();
    if (v.IsNewEntry) {
        platform::dialogs().message(QStringLiteral("Cannot change time on new record.  Please update first."),
                                    QStringLiteral("Unable"));
        return;
    }
    dayview::DayModel& model = day_.day();
    // Runs from slot 0 without gaps, so that a position in the list is also a slot number.
    QStringList slotTimes;
    for (int i = 0; i <= LastSlot; ++i)
        slotTimes << model.slotTime(i);
    const std::optional<int> target = frmNewStartTime::pick(this, slotTimes, v.SelectedRow, day_.shownDate());
    if (!target)
        return;
    // A row with the continuation mark counts as free too, so a time within the span of another
    // appointment can be chosen.
    if (!model.slotRow(*target).isFree()) {
        platform::dialogs().message(QStringLiteral("Selected time is not available"), QStringLiteral("Unable"));
        return;
    }
    std::optional<store::Appointment> record;
    // The lookup runs inside stored() so that a record that has vanished is handled like a refused
    // write. When this returns true, record holds a value and may be dereferenced below.
    if (!stored([&] {
            record = model.appointmentAt(v.SelectedRow);
            if (!record)
                throw store::StoreError(QStringLiteral("The appointment is no longer stored in the calendar file."),
                                        store::StoreError::Kind::ChangedElsewhere);
        }, v.SelectedRow))
        return;
    // The length checked is that of the stored record, not the end time highlighted in the list,
    // as moveAppointment is given only the two slots. With two further slots, a start at LastSlot
    // - 2 just fits and LastSlot - 1 is refused.
    if (*target + store::coveredSlots(*record) > LastSlot) {
        platform::dialogs().message(QStringLiteral("Not enough room to move appointment this late"),
                                    QStringLiteral("Unable"));
        return;
    }
    // Passes the target, so that a refusal names the new time and not the old one.
    if (!stored([&] { model.moveAppointment(v.SelectedRow, *target); }, *target))
        return;
    // Both flags are set only once the move is stored, and before close(), so they already hold
    // when the window goes.
    v.SearchJumpPending = false;
    v.ChangingTime = true;
    close();
}

// Asks first even for a new entry. That one has nothing stored, so closing is all there is to do.
void frmEditAppt::deleteEntry()
{
    if (!deleteConfirmed(QStringLiteral("Are you sure you want to delete this appointment?")))
        return;
    const auto& v = vars();
    if (v.IsNewEntry) {
        close();
        return;
    }
    const int s = v.SelectedRow;
    if (stored([&] { day_.day().deleteAppointment(s); }, s))
        close();
}

// False means the copy was turned down before it began. True only says that copyEntryToOtherDays
// has run; it does not tell whether a day was picked or written.
bool frmEditAppt::copyToOtherDays()
{
    if (refusedAsNew() || refusedWithoutTitle(txtApptText->text(), NoTitle))
        return false;
    CopyStrip strip;
    strip.apptTime = lblApptTime->text();
    strip.apptEndTime = endTimeText();
    strip.text = txtApptText->text();
    strip.memo = details();
    // The same count of further slots that Update stores. The struck state is not put in the
    // strip.
    strip.additionalTimePeriods = lstEndTime->currentRow();
    // The true marks the strip as an appointment; the to-do editor passes false.
    copyEntryToOtherDays(day_.day().appointments().database(), true, strip);
    return true;
}

// Prints the sheet as shown, without saving it first; the result of the print decides whether the
// user is told of a failure.
void frmEditAppt::printMe()
{
    printing::tellIfNotPrinted(printAppointment(platform::printer(), sheet()), QStringLiteral("appointment"));
}

void frmEditAppt::copyToClipboard()
{
    PrintToClipboard(appointmentClipboardText(sheet()));
}

}  // namespace qd::editing
