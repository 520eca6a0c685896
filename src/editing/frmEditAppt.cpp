#include "editing/frmEditAppt.h"

#include "dayview/frmDisplayDay.h"
#include "editing/AppointmentMarks.h"
#include "editing/AppointmentWriting.h"
#include "editing/EditorOpening.h"
#include "editing/EntryClipboard.h"
#include "editing/EntryCopy.h"
#include "editing/EntryDetailsText.h"
#include "editing/EntryPrint.h"
#include "editing/EntryTitleKeys.h"
#include "editing/frmNewStartTime.h"
#include "platform/Services.h"
#include "printing/PrintLayout.h"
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
#include "store/StoreError.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace qd::editing {
namespace {

using dayview::frmDisplayDay;

constexpr int LastSlot = 28;
constexpr int TitleLimit = 50;  // characters of Text

const QString CrLf = QStringLiteral("\r\n");

bool isFree(const QLabel* row)
{
    return row->text().isEmpty() || row->text() == frmDisplayDay::ContinuationMark;
}

QLabel* captionLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& toolTip = {})
{
    auto* result = new WrappingButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    result->setToolTip(toolTip);
    setBackColour(result, colours::DialogButton);
    return result;
}

void setWhiteBack(QWidget* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colours::vbWhite);
    box->setPalette(palette);
}

}  // namespace

void openAppointmentEditor(frmDisplayDay& dayView, int slot)
{
    if (slot == vars().RemindedRow)
        dayView.stopReminderFlash();
    dayView.ClearRowHighlights();
    setBackColour(dayView.lblAppt[slot], frmDisplayDay::highlightColour());

    QPointer<frmEditAppt> editor = new frmEditAppt(dayView, slot);
    platform::showModal(*editor);
    // Read before the closed editor is deleted with the view it belongs to.
    if (vars().ChangingTime || (editor && editor->dayIsOutOfDate()))
        dayView.Timer5->start();
}

frmEditAppt::frmEditAppt(frmDisplayDay& dayView, int slot)
    : QWidget(&dayView, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint),
      dayView_(dayView)
{
    setObjectName(QStringLiteral("frmEditAppt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pxSize(Width, Height));
    buildControls();
    buildButtons();
    loadSlot(slot);
    makeCancelButton(this, cmdAbandon);
    centreOnScreen(this);
}

void frmEditAppt::buildControls()
{
    Label1 = captionLabel(this, "Label1", QStringLiteral("Appointment"));
    Label1->setFont(designFont(QStringLiteral("Arial"), 15.75));
    Label1->setAlignment(Qt::AlignCenter);
    place(Label1, 1800, 60, 2880, 435);

    lblDate = captionLabel(this, "lblDate", {});
    place(lblDate, 120, 120, 1215, 255);

    Label2 = captionLabel(this, "Label2", QStringLiteral("Time"));
    Label2->setAlignment(Qt::AlignCenter);
    place(Label2, 120, 960, 855, 255);

    lblApptTime = captionLabel(this, "lblApptTime", {});
    lblApptTime->setAlignment(Qt::AlignCenter);
    setSingleBorder(lblApptTime);
    place(lblApptTime, 120, 1215, 855, 315);

    Label3 = captionLabel(this, "Label3", QStringLiteral("through"));
    Label3->setAlignment(Qt::AlignCenter);
    place(Label3, 120, 1680, 855, 255);

    lstEndTime = new QListWidget(this);
    lstEndTime->setObjectName(QStringLiteral("lstEndTime"));
    lstEndTime->setToolTip(QStringLiteral("Scroll to desired end-time then click on end-time to highlight."));
    lstEndTime->setSelectionMode(QAbstractItemView::SingleSelection);
    lstEndTime->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstEndTime->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(lstEndTime, 120, 1935, 855, 255);
    connect(lstEndTime, &QListWidget::itemDoubleClicked, this, [this] { Update(); });

    txtApptText = new QLineEdit(this);
    txtApptText->setObjectName(QStringLiteral("txtApptText"));
    txtApptText->setMaxLength(TitleLimit);
    txtApptText->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75));
    setWhiteBack(txtApptText);
    place(txtApptText, 1080, 1200, 5400, 345);

    Frame1 = new QGroupBox(QStringLiteral("Details"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 1080, 2160, 5400, 2280);
    txtMemo = new QPlainTextEdit(Frame1);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMemo->setTabChangesFocus(true);
    setWhiteBack(txtMemo);
    place(txtMemo, 120, 300, 5160, 1860);

    new EntryTitleKeys(txtApptText, txtMemo, [this] { Update(); });
}

void frmEditAppt::buildButtons()
{
    cmdPrintMe = button(this, "cmdPrintMe", QStringLiteral("&Print me"));
    place(cmdPrintMe, 4920, 120, 1560, 375);
    connect(cmdPrintMe, &QPushButton::clicked, this, [this] { printMe(); });

    cmdToClipboard = button(this, "cmdToClipboard", QStringLiteral("C&opy to clipboard"));
    place(cmdToClipboard, 4920, 540, 1560, 375);
    connect(cmdToClipboard, &QPushButton::clicked, this, [this] { copyToClipboard(); });

    cmdStrikeout = button(this, "cmdStrikeout", QStringLiteral("&Strikeout"),
                          QStringLiteral("Click here to strike out text, indicating completion of appointment"));
    place(cmdStrikeout, 1080, 1680, 1695, 375);
    connect(cmdStrikeout, &QPushButton::clicked, this, [this] { strikeOut(); });

    cmdremovestrikeout = button(this, "cmdremovestrikeout", QStringLiteral("&Remove strikeout"));
    place(cmdremovestrikeout, 2880, 1680, 1695, 375);
    connect(cmdremovestrikeout, &QPushButton::clicked, this, [this] { removeStrikeout(); });

    cmdUpdate = button(this, "cmdUpdate", QStringLiteral("&Update"), QStringLiteral("Update the database with this data"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete this appointment"));
    cmdCopy = button(this, "cmdCopy", QStringLiteral("&COPY this appointment to other day(s)"));
    cmdMove = button(this, "cmdMove", QStringLiteral("MO&VE this appointment to other day(s)"));
    cmdChangeTime = button(this, "cmdChangeTime", QStringLiteral("Change Appointment &Time"));
    cmdAbandon = button(this, "cmdAbandon", QStringLiteral("&Never Mind"),
                        QStringLiteral("Return to Day Display ignoring any changes made here"));
    QPushButton* const bottomRow[] = {cmdUpdate, cmdDelete, cmdCopy, cmdMove, cmdChangeTime, cmdAbandon};
    constexpr int ButtonWidth = 1010;
    constexpr int Gap = 60;
    for (int i = 0; i < 6; ++i)
        place(bottomRow[i], 120 + i * (ButtonWidth + Gap), 4620, ButtonWidth, 855);

    connect(cmdUpdate, &QPushButton::clicked, this, [this] { Update(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteAppointment(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { copyToOtherDays(); });
    connect(cmdMove, &QPushButton::clicked, this, [this] { moveToOtherDays(); });
    connect(cmdChangeTime, &QPushButton::clicked, this, [this] { changeTime(); });
    connect(cmdAbandon, &QPushButton::clicked, this, &QWidget::close);
}

void frmEditAppt::loadSlot(int slot)
{
    auto& v = vars();
    lblDate->setText(Format(v.DisplayDate, u"mm/dd/yy"));
    lblApptTime->setText(dayView_.lblApptTime[slot]->text());
    for (int i = slot; i <= LastSlot; ++i)
        lstEndTime->addItem(Format(store::slotStart(v.DisplayDate, i).addMinutes(29), u"h:Nna/p"));
    v.SelectedRow = Byte(slot);

    const QString day = Format(v.DisplayDate, u"dddd, mmmm dd, yyyy");
    if (!isFree(dayView_.lblAppt[slot])) {
        setWindowTitle(QStringLiteral("View/Edit Appointment for ") + day);
        auto& records = dayView_.Data1();
        store::findByFormLocation(records, slot);
        const store::Appointment& record = records.current();
        setTitleStruck(record.Strikethru);
        txtApptText->setText(record.Text);
        if (record.Details)
            txtMemo->setPlainText(detailsForEditing(record.Memo));
        // A span stored longer than the day has room for shows as running
        // to the last slot, as the day view draws it.
        lstEndTime->setCurrentRow(std::min(record.additionaltimeperiods, lstEndTime->count() - 1));
        v.IsNewEntry = false;
        return;
    }
    v.IsNewEntry = true;
    setWindowTitle(QStringLiteral("New Appointment for ") + day);
    for (QPushButton* notForNew : {cmdCopy, cmdMove, cmdChangeTime}) {
        notForNew->setEnabled(false);
        setBackColour(notForNew, colours::system(colours::System::ButtonFace));
    }
    lstEndTime->setCurrentRow(0);
}

bool frmEditAppt::titleStruck() const
{
    return txtApptText->font().strikeOut();
}

void frmEditAppt::setTitleStruck(bool struck)
{
    QFont font = txtApptText->font();
    font.setStrikeOut(struck);
    txtApptText->setFont(font);
}

QString frmEditAppt::detailsText() const
{
    return detailsAsStored(txtMemo->toPlainText());
}

QString frmEditAppt::endTimeText() const
{
    const QListWidgetItem* end = lstEndTime->currentItem();
    return end ? end->text() : QString();
}

bool frmEditAppt::written(const std::function<void()>& write, int slot)
{
    const WriteOutcome outcome = writeAppointment(write, dayView_.lblApptTime[slot]->text());
    if (outcome == WriteOutcome::PlaceTaken)
        dayIsOutOfDate_ = true;
    return outcome == WriteOutcome::Written;
}

void frmEditAppt::selectRecord()
{
    if (!store::findByFormLocation(dayView_.Data1(), vars().SelectedRow))
        throw store::StoreError(QStringLiteral("The appointment is no longer stored in the calendar file."));
}

// The file is written first and the day view's rows after, so that a
// refused write leaves the rows showing what is stored.
void frmEditAppt::Update()
{
    if (txtApptText->text().isEmpty()) {
        const platform::Answer answer = platform::dialogs().message(
            QStringLiteral("Must have Appointment Title beside time"), QStringLiteral("No Entry"),
            platform::Buttons::OKCancel);
        if (answer == platform::Answer::Cancel)
            close();
        return;
    }
    const auto& v = vars();
    const int s = v.SelectedRow;
    const int k = lstEndTime->currentRow();
    const store::AppointmentFields fields{txtApptText->text(), k, titleStruck(), detailsText()};
    auto& records = dayView_.Data1();
    const bool saved = v.IsNewEntry ? written([&] { store::addAppointment(records, v.DisplayDate, s, fields); }, s)
                                    : written([&] {
                                          selectRecord();
                                          store::changeAppointment(records, fields);
                                      }, s);
    if (!saved)
        return;
    markSpan(dayView_.lblAppt, s, k);
    if (!v.IsNewEntry)
        clearMarksAfter(dayView_.lblAppt, s + k + 1);
    showInDayView(s);
    close();
}

void frmEditAppt::showInDayView(int slot)
{
    ClickableLabel* row = dayView_.lblAppt[slot];
    QFont font = row->font();
    font.setStrikeOut(titleStruck());
    row->setFont(font);
    row->setText(txtApptText->text());
    dayView_.imgDetails[slot]->setPixmap(detailsText().isEmpty() ? pictures::uncheckedBox() : pictures::checkedBox());
}

void frmEditAppt::strikeOut()
{
    setTitleStruck(true);
    Update();
}

void frmEditAppt::removeStrikeout()
{
    setTitleStruck(false);
}

void frmEditAppt::changeTime()
{
    auto& v = vars();
    if (v.IsNewEntry) {
        platform::dialogs().message(QStringLiteral("Cannot change time on new record.  Please update first."),
                                    QStringLiteral("Unable"));
        return;
    }
    QStringList slotTimes;
    for (const ClickableLabel* time : dayView_.lblApptTime)
        slotTimes << time->text();
    frmNewStartTime::pick(this, slotTimes, v.SelectedRow);
    if (v.NewStartCancelled)
        return;

    const int target = v.NewStartRow;
    if (!isFree(dayView_.lblAppt[target])) {
        platform::dialogs().message(QStringLiteral("Selected time is not available"), QStringLiteral("Unable"));
        return;
    }
    auto& records = dayView_.Data1();
    if (!written([&] { selectRecord(); }, v.SelectedRow))
        return;
    if (target + records.current().additionaltimeperiods > LastSlot) {
        platform::dialogs().message(QStringLiteral("Not enough room to move appointment this late"),
                                    QStringLiteral("Unable"));
        return;
    }
    if (!written([&] { store::moveAppointmentToSlot(records, target); }, target))
        return;
    v.SearchJumpPending = false;
    v.ChangingTime = true;
    close();
}

void frmEditAppt::deleteAppointment()
{
    const QString question = MovePending ? QStringLiteral("Delete this original?")
                                         : QStringLiteral("Are you sure you want to delete this appointment?");
    MovePending = false;
    if (platform::dialogs().message(question, QStringLiteral("Confirm Delete"), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    const auto& v = vars();
    if (v.IsNewEntry) {
        close();
        return;
    }
    const int s = v.SelectedRow;
    int k = 0;
    auto& records = dayView_.Data1();
    const bool deleted = written([&] {
        selectRecord();
        k = records.current().additionaltimeperiods;
        records.deleteCurrent();
        records.moveFirst();
    }, s);
    if (!deleted)
        return;
    dayView_.lblAppt[s]->clear();
    dayView_.imgDetails[s]->setPixmap(pictures::uncheckedBox());
    clearSpan(dayView_.lblAppt, s, k);
    close();
}

bool frmEditAppt::copyToOtherDays()
{
    if (vars().IsNewEntry) {
        platform::dialogs().message(QStringLiteral("Please update before copying"), QStringLiteral("Nothing to copy"));
        return false;
    }
    // Copies are made of the title as it stands; one without a title would
    // show as a free slot on every target day.
    if (txtApptText->text().isEmpty()) {
        platform::dialogs().message(QStringLiteral("Must have Appointment Title beside time"), QStringLiteral("No Entry"));
        return false;
    }
    CopyStrip strip;
    strip.apptTime = lblApptTime->text();
    strip.apptEndTime = endTimeText();
    strip.text = txtApptText->text();
    strip.memo = detailsText();
    strip.additionalTimePeriods = lstEndTime->currentRow();
    copyEntryToOtherDays(dayView_.Data1().database(), true, strip);
    return true;
}

void frmEditAppt::moveToOtherDays()
{
    if (!copyToOtherDays())
        return;
    MovePending = true;
    deleteAppointment();
}

void frmEditAppt::printMe()
{
    platform::Printer& printer = platform::printer();
    printing::PrintHeadingBlock(printer, dayView_.lblUserName->text(), vars().DisplayDate,
                                QStringLiteral("Appointment Detail"));
    printer.print(platform::atZone(printing::LabelZone, lblApptTime->text() + QStringLiteral(" - ") + endTimeText()));
    PrintEntryTitle(printer, txtApptText->text(), titleStruck());
    PrintEntryDetails(printer, detailsText());
    printer.endDoc();
}

void frmEditAppt::copyToClipboard()
{
    const QString details = detailsText();
    QString text = QStringLiteral("Appointment information from ") + dayView_.lblUserName->text() + CrLf + u'\n'
                   + Format(vars().DisplayDate, u"dddd, mmmm d, yyyy   ") + lblApptTime->text()
                   + QStringLiteral(" - ") + endTimeText() + CrLf + u'\n' + txtApptText->text() + CrLf;
    if (!details.isEmpty())
        text += u'\n' + details;
    PrintToClipboard(text);
}

}  // namespace qd::editing
