/*
 * Lays out the search form, turns its state into a SearchRequest and runs findHits() on the
 * calendar file. Hits are stored in the program variables first and then passed on with found(),
 * whose receiver fills the results list and reads SearchListFull from those same variables, so
 * that order has to stay. Typing in one box empties the others, which leaves a single box to
 * decide what is searched. An empty form, a failed search or one without hits leaves the window
 * open.
 */
#include "search/frmSearch.h"

#include "calendar/StoreRefusal.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/CaptionLabel.h"
#include "shared/CharacterLimit.h"
#include "shared/ClickableLabel.h"
#include "shared/DatePicker.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace qd::search {
namespace {

constexpr int Width = 7440;  // twips
constexpr int Height = 5280;
// Applies to txtApptText alone; the other three boxes get no validator.
constexpr int ApptTextLimit = 25;  // characters

// One date bound: its check box, "-or-", the label that brings the picker
// back, and the picker, from the top down in a column at `left`.
struct DateBound {
    QCheckBox* check;
    QLabel* orLabel;
    ClickableLabel* label;
    QDateEdit* picker;
};

// The objectNames and texts of one date bound's controls.
struct DateBoundText {
    const char* check;
    const char* checkCaption;
    const char* orLabel;
    const char* label;
    const char* labelCaption;
    const char* labelToolTip;
    const char* picker;
};

// The returned struct only carries pointers to the controls. With lefts of 240 and 3960 the two
// columns end at 3480 and 7200, inside the Width of 7440.
DateBound dateBound(QWidget* window, int left, const DateBoundText& text)
{
    constexpr int ColumnWidth = 3240;
    DateBound bound{named<QCheckBox>(window, QLatin1String(text.check)),
                    captionLabel(window, QLatin1String(text.orLabel), QStringLiteral("-or-")),
                    named<ClickableLabel>(window, QLatin1String(text.label)),
                    longDatePicker(window, QLatin1String(text.picker))};
    bound.check->setText(QLatin1String(text.checkCaption));
    place(bound.check, left, 120, ColumnWidth, 285);
    place(bound.orLabel, left + 240, 420, 600, 255);
    bound.label->setText(QLatin1String(text.labelCaption));
    bound.label->setToolTip(QLatin1String(text.labelToolTip));
    place(bound.label, left, 720, ColumnWidth, 255);
    place(bound.picker, left, 990, ColumnWidth, 330);
    // A checked box means "no bound here": the picker has nothing to say.
    QObject::connect(bound.check, &QCheckBox::toggled, bound.picker, &QWidget::setHidden);
    // Unchecking emits toggled(false), which shows the picker again through the connection above;
    // if the box is already unchecked, no signal is sent and nothing changes. The lambda copies
    // the pointer because `bound` is a local that is gone when the click comes.
    QObject::connect(bound.label, &ClickableLabel::clicked, bound.check, [check = bound.check] {
        check->setChecked(false);
    });
    return bound;
}

}  // namespace

frmSearch::frmSearch(store::OpenCalendar calendar, QWidget* owner)
    : QWidget(owner, Qt::Window), calendar_(std::move(calendar))
{
    setObjectName(QStringLiteral("frmSearch"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Search Quillday"));
    setFixedSize(pxSize(Width, Height));
    buildDateBounds();
    buildSearchBoxes();

    cmdSearch = dialogButton(this, QStringLiteral("cmdSearch"), QStringLiteral("&Begin search"));
    place(cmdSearch, 1560, 4560, 1800, 495);
    cmdNeverMind = dialogButton(this, QStringLiteral("cmdNeverMind"), QStringLiteral("&Cancel search"));
    place(cmdNeverMind, 4080, 4560, 1800, 495);
    makeCancelButton(this, cmdNeverMind);

    connectActions();
    // The qd:: is needed: inside a QWidget member the plain name would find QWidget::setTabOrder
    // instead.
    qd::setTabOrder({chkSearchEarliest, dtpStartDate, chkSearchLatest, dtpEndDate, txtApptText, txtApptMemo,
                     txtToDoText, txtToDoMemo, chkNotCompleted, cmdSearch, cmdNeverMind});
    centreOnScreen(this);
    txtApptText->setFocus(Qt::OtherFocusReason);
}

void frmSearch::buildDateBounds()
{
    const DateBound start =
        dateBound(this, 240,
                  {"chkSearchEarliest", "Search from &Earliest date", "Label3", "Label1", "Search start date",
                   "Click here to re-display the start date picker", "dtpStartDate"});
    chkSearchEarliest = start.check;
    Label3 = start.orLabel;
    Label1 = start.label;
    dtpStartDate = start.picker;
    const DateBound end = dateBound(this, 3960,
                                    {"chkSearchLatest", "Search to &Latest date", "Label4", "Label2", "Search end date",
                                     "Click here to re-display the end date picker", "dtpEndDate"});
    chkSearchLatest = end.check;
    Label4 = end.orLabel;
    Label2 = end.label;
    dtpEndDate = end.picker;

    // Both bounds start active, as the check boxes begin unchecked: with 10 March displayed, the
    // search runs from 10 March through 10 April.
    const Date shown = vars().DisplayDate;
    dtpStartDate->setDate(toQDate(shown));
    dtpEndDate->setDate(toQDate(shown.addMonths(1)));
}

void frmSearch::buildSearchBoxes()
{
    Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Search for:"));
    place(Frame1, 240, 1500, 6960, 2880);

    // Positions are relative to Frame1. The rows stand 390 twips apart (300, 690, 1080, 1470), and
    // the wild card hint at 1860 takes the next step.
    const auto box = [this](const QString& name, const QString& labelName, const QString& caption, int top) {
        place(captionLabel(Frame1, labelName, caption), 120, top + 30, 1920, 255);
        auto* text = named<QLineEdit>(Frame1, name);
        setWhiteBack(text);
        place(text, 2100, top, 4680, 315);
        return text;
    };
    txtApptText = box(QStringLiteral("txtApptText"), QStringLiteral("Label5"), QStringLiteral("Appointment text:"), 300);
    txtApptText->setValidator(new CharacterLimit(ApptTextLimit, txtApptText));
    txtApptMemo = box(QStringLiteral("txtApptMemo"), QStringLiteral("Label6"), QStringLiteral("Appointment details:"), 690);
    txtToDoText = box(QStringLiteral("txtToDoText"), QStringLiteral("Label7"), QStringLiteral("To Do List text:"), 1080);
    txtToDoMemo = box(QStringLiteral("txtToDoMemo"), QStringLiteral("Label8"), QStringLiteral("To Do List details:"), 1470);

    Label9 = captionLabel(Frame1, QStringLiteral("Label9"), QStringLiteral("(use * for wild card)"));
    place(Label9, 2100, 1860, 4680, 255);
    chkNotCompleted = named<QCheckBox>(Frame1, QStringLiteral("chkNotCompleted"));
    chkNotCompleted->setText(
        QStringLiteral("Search &Not completed To Do items only; or Not struck-out Appointments only"));
    place(chkNotCompleted, 120, 2280, 6720, 315);
}

void frmSearch::connectActions()
{
    for (QLineEdit* box : searchBoxes()) {
        // Only a change of text makes this the box searched: moving through
        // the boxes with Tab or the arrows empties nothing.
        connect(box, &QLineEdit::textEdited, this, [this, box] { keepOnlyBox(box); });
        connect(box, &QLineEdit::returnPressed, this, &frmSearch::search);
    }
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::search);
    connect(cmdNeverMind, &QPushButton::clicked, this, &QWidget::close);
}

std::array<QLineEdit*, 4> frmSearch::searchBoxes() const
{
    // search() casts a box's index in this array to SearchBox, so the order must match the values
    // of that enum.
    return {txtApptText, txtApptMemo, txtToDoText, txtToDoMemo};
}

// clear() emits textChanged but not textEdited, the signal that leads here, so emptying a box does
// not call this again. With textChanged, each cleared box would in turn empty the one being typed
// in.
void frmSearch::keepOnlyBox(QLineEdit* edited)
{
    for (QLineEdit* box : searchBoxes())
        if (box != edited)
            box->clear();
}

void frmSearch::search()
{
    SearchRequest request;
    if (!chkSearchEarliest->isChecked())
        request.from = toDate(dtpStartDate->date());
    if (!chkSearchLatest->isChecked())
        request.through = toDate(dtpEndDate->date());
    request.openOnly = chkNotCompleted->isChecked();

    // Kept in a variable because searchBoxes() returns a new array each time, and `searched` is
    // compared with and subtracted from iterators of the same one. Only an empty box is passed
    // over: a lone blank or "*" counts as something to search for.
    const auto boxes = searchBoxes();
    const auto searched = std::find_if(boxes.begin(), boxes.end(), [](QLineEdit* box) { return !box->text().isEmpty(); });
    if (searched == boxes.end()) {
        platform::dialogs().message(QStringLiteral("Must enter something to search for in one of the text boxes\n"
                                                   "Use * to search for all records"),
                                    QStringLiteral("Search for what?"));
        return;
    }
    // Text in txtToDoText, for example, gives index 2 and so SearchBox(2).
    request.box = SearchBox(searched - boxes.begin());
    request.text = (*searched)->text();
    vars().SearchHitsAreAppointments = searchesAppointments(request.box);

    std::vector<SearchHit> hits;
    // Returning here keeps the previous search's rows and dates in the program variables, which a
    // results window still open goes by.
    if (!calendar::tryOrTell([&] { hits = findHits(calendar_.file(), request); },
                             QStringLiteral("The calendar file could not be searched:\n"), QStringLiteral("Search failed")))
        return;
    // keepHits() relies on this return: with no hits its size() - 1 would wrap round.
    if (hits.empty()) {
        platform::dialogs().message(QStringLiteral("No items meeting search criteria found"),
                                    QStringLiteral("None found"));
        return;
    }
    keepHits(hits);
    emit found(request, hits);
    // WA_DeleteOnClose deletes the window only once control is back in the event loop, so the
    // object stays valid until this call ends.
    close();
}

// Needs from one to SearchHitLimit hits. Index i matches line i of the results list, which is how
// goToSelected() finds the date of a chosen line.
void frmSearch::keepHits(const std::vector<SearchHit>& hits)
{
    auto& v = vars();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        v.SearchHitRows[i] = Byte(hits[i].FormLocation);
        v.SearchHitDates[i] = hits[i].date;
    }
    // The last index, not the count: 3 hits give 2.
    v.SearchHitLast = Byte(hits.size() - 1);
    v.SearchListFull = hits.size() == std::size_t(SearchHitLimit);
}

}  // namespace qd::search
