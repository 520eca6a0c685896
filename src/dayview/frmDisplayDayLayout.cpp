// The day view's controls, placed as designed (twips from the window's
// top-left corner).
#include "dayview/frmDisplayDay.h"

#include "dayview/DayViewColours.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Pictures.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"

#include <QGroupBox>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace qd::dayview {
namespace {

// Serves both as an outline and as a line: a height or width of 15 twips, one pixel at 96 dpi,
// leaves nothing between the borders.
QFrame* rule(QWidget* parent, int left, int top, int width, int height)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::Box);
    line->setLineWidth(1);
    place(line, left, top, width, height);
    return line;
}

// Used for the details marks of both lists and for the to-do rows' completed box. It starts
// unticked; the ticks belong to the day shown, not to the layout.
ClickableLabel* detailsBox(QWidget* parent, const QString& name, int left, int top)
{
    auto* box = named<ClickableLabel>(parent, name);
    place(box, left, top, 210, 210);
    setTicked(box, false);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// The background must stay the colour that highlightSlot and highlightToDoRow restore, or a row
// would change its look after the first highlight. Mouse tracking is what lets the labels report
// moves with no button held. Alignment is left alone, so a caller may set it before or after.
void styleRow(QLabel* label)
{
    setSingleBorder(label);
    label->setMargin(0);
    label->setIndent(2);
    setBackColour(label, colours::system(colours::System::ButtonFace));
    label->setMouseTracking(true);
}

void styleHeader(QLabel* header)
{
    setBackColour(header, HeaderBack);
    setTextColour(header, colours::system(colours::System::HighlightText));
    header->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    header->setAlignment(Qt::AlignCenter);
    setSingleBorder(header);
}

}  // namespace

// Fills the label arrays, so it has to run before connectRowPointing and buildKeyboardWalk, which
// use them. The frames and rules of each list are created before its labels: later siblings lie on
// top in Qt, so the labels cover the frame where they meet.
void frmDisplayDay::buildGrid()
{
    // Slot frame with its rules above 8:00a, 12:00p, 1:00p and 5:00p, and the divider.
    rule(this, 120, 480, 5640, 6960);
    // Rows are 240 twips apart from 480 on, so 1440 is the top of slot (1440 - 480) / 240 = 4.
    // With slot 4 at 8:00a, slot 0 is 6:00a, and 5760 gives slot 22, 5:00p.
    for (int y : {1440, 3360, 3840, 5760})
        rule(this, 120, y, 5640, 15);
    rule(this, 5880, 0, 15, Height);

    for (int i = 0; i < store::AppointmentSlots; ++i) {
        // Labels are 255 high on a pitch of 240, so neighbours share a 15-twip border line instead
        // of showing a double one. The columns overlap likewise: the time ends at 735, the text
        // starts at 720. The 29 rows fill the frame's 6960.
        const int y = 480 + 240 * i;
        lblApptTime[i] = named<ClickableLabel>(this, indexedName("lblApptTime", i));
        place(lblApptTime[i], 120, y, 615, 255);
        lblApptTime[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setSingleBorder(lblApptTime[i]);
        lblAppt[i] = named<ClickableLabel>(this, indexedName("lblAppt", i));
        place(lblAppt[i], 720, y, 4815, 255);
        styleRow(lblAppt[i]);
        imgDetails[i] = detailsBox(this, indexedName("imgDetails", i), 5520, y);
        // A click on any of the three parts opens the slot. The index is captured by value, as the
        // loop variable is gone when the click comes.
        for (ClickableLabel* opener : {lblApptTime[i], lblAppt[i], imgDetails[i]})
            connect(opener, &ClickableLabel::clicked, this, [this, i] { openSlot(i); });
    }

    // To-do frame with its rules above rows 6, 11, 16 and 21.
    rule(this, 6000, 1680, 5280, 5760);
    // 2880 is the top of row index (2880 - 1680) / 240 = 5, the sixth row; the other rules follow
    // five rows apart.
    for (int y : {2880, 4080, 5280, 6480})
        rule(this, 6000, y, 5280, 15);

    for (int r = 0; r < store::ToDoRows; ++r) {
        // The last row, index 23, starts at 1680 + 5520 = 7200, level with slot 28, so both lists
        // end on the same line.
        const int y = 1680 + 240 * r;
        lblProjectNumber[r] = named<ClickableLabel>(this, indexedName("lblProjectNumber", r));
        place(lblProjectNumber[r], 6000, y, 255, 255);
        lblProjectNumber[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        styleRow(lblProjectNumber[r]);
        imgCompleted[r] = detailsBox(this, indexedName("imgCompleted", r), 6240, y);
        lblToDoText[r] = named<ClickableLabel>(this, indexedName("lblToDoText", r));
        place(lblToDoText[r], 6480, y, 4575, 255);
        styleRow(lblToDoText[r]);
        imgToDoDetails[r] = detailsBox(this, indexedName("imgToDoDetails", r), 11040, y);
        // A click on the completed box opens the editor like the rest of the row; ticking in place
        // is done with Space, in walkRows.
        for (ClickableLabel* opener : {lblProjectNumber[r], imgCompleted[r], lblToDoText[r], imgToDoDetails[r]})
            connect(opener, &ClickableLabel::clicked, this, [this, r] { openToDoRow(r); });
    }
}

// Must run before buildCommandButtons: the bands made here are siblings of the buttons, and a band
// created later would lie over them.
void frmDisplayDay::buildHeaderArea()
{
    lblAppointmentsFor = named<QLabel>(this, QStringLiteral("lblAppointmentsFor"));
    place(lblAppointmentsFor, 960, 120, 4215, 275);
    styleHeader(lblAppointmentsFor);
    QLabel* label2 = named<QLabel>(this, QStringLiteral("Label2"));
    label2->setText(QStringLiteral("details"));
    // Only the position is fixed; adjustSize fits the label to its text in the current font, so
    // the text must be set first.
    label2->move(px(5280), px(75));
    label2->adjustSize();

    lblToDoListFor = named<QLabel>(this, QStringLiteral("lblToDoListFor"));
    place(lblToDoListFor, 6600, 1365, 3975, 275);
    styleHeader(lblToDoListFor);
    QLabel* label4 = named<QLabel>(this, QStringLiteral("Label4"));
    label4->setText(QStringLiteral("details"));
    label4->move(px(10600), px(1440));
    label4->adjustSize();

    auto* buttonBand = named<QFrame>(this, QStringLiteral("ButtonBand"));
    // Starts just right of the divider at 5880 and ends at 615, overlapping the clock's band,
    // which starts at 600, so no gap shows between them.
    place(buttonBand, 5905, 0, 5500, 615);
    setBackColour(buttonBand, BandBack);
    Shape2 = named<QFrame>(this, QStringLiteral("Shape2"));
    place(Shape2, 6600, 600, 4815, 735);
    setBackColour(Shape2, BandBack);

    // A child of Shape2, so its position counts from the band's corner: 60, 0 lies at 6660, 600 in
    // the view. lblNow is nested once more and lands at 6780, 900.
    Frame1 = named<QGroupBox>(Shape2, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Current date and time"));
    place(Frame1, 60, 0, 3960, 720);
    setBackColour(Frame1, BandBack);
    Frame1->installEventFilter(this);
    lblNow = named<ClickableLabel>(Frame1, QStringLiteral("lblNow"));
    place(lblNow, 120, 300, 3720, 330);
    setBackColour(lblNow, WindowBack);
    setTextColour(lblNow, ClockText);
    lblNow->setAlignment(Qt::AlignCenter);
    connect(lblNow, &ClickableLabel::doubleClicked, this, &frmDisplayDay::returnToToday);

    imgReminderStatus = named<ClickableLabel>(this, QStringLiteral("imgReminderStatus"));
    place(imgReminderStatus, 120, 120, 300, 300);
    // Gets no text or background here: settingsChanged writes the number and showReminderState
    // colours it, grey while the reminders are off.
    lblReminderAdjust = named<QLabel>(this, QStringLiteral("lblReminderAdjust"));
    place(lblReminderAdjust, 415, 140, 400, 255);
    lblReminderAdjust->setAlignment(Qt::AlignCenter);
    setSingleBorder(lblReminderAdjust);
}

// Builds the buttons from a table, then connects them and adds the keys. The order matters: the
// member pointers are set in the loop, and the connections and the shortcut table read them
// afterwards.
void frmDisplayDay::buildCommandButtons()
{
    struct ButtonDesign {
        // A reference to the member pointer, so the loop's assignment sets cmdPrevious and the
        // others themselves; a copy would leave the members null.
        QToolButton*& button;
        const char* name;
        const char* caption;  // empty: picture only
        const char* tooltip;
        const char* spokenName;  // what a screen reader says for a picture-only button
        QColor colour;
        QIcon picture;
        int left, top, width, height;
    };
    // The "&" in a caption makes an Alt key: V, M, X and S here. A new caption must avoid these
    // and the W, H, F and P given out below, since Qt triggers neither of two shortcuts that share
    // a key.
    const ButtonDesign designs[] = {
        {cmdPrevious, "cmdPrevious", "pre&v day", "Previous day", "", {255, 0, 0}, pictures::previousDay(), 6010, 65, 975, 495},
        {cmdMonth, "cmdMonth", "&month", "Go to month view", "", {255, 0, 0}, pictures::month(), 7030, 65, 615, 495},
        {cmdNext, "cmdNext", "ne&xt day", "Next day", "", {255, 0, 0}, pictures::nextDay(), 7690, 65, 975, 495},
        {cmdFile, "cmdFile", "", "", "File operations", {0, 255, 0}, pictures::file(), 8750, 50, 600, 615},
        {cmdPrint, "cmdPrint", "", "", "Print", {255, 255, 0}, pictures::print(), 9395, 50, 600, 615},
        {Command1, "Command1", "&search", "", "", {255, 0, 255}, pictures::search(), 10040, 50, 600, 615},
        {cmdHelp, "cmdHelp", "", "", "Help", {255, 128, 0}, pictures::help(), 10680, 50, 600, 615},
        {cmdWeekAtaGlance, "cmdWeekAtaGlance", "", "", "Week at a glance", {0, 0, 0}, pictures::week(), 10680, 685, 600, 585},
    };
    for (const ButtonDesign& design : designs) {
        design.button = named<QToolButton>(this, QLatin1String(design.name));
        place(design.button, design.left, design.top, design.width, design.height);
        setBackColour(design.button, design.colour);
        design.button->setIcon(design.picture);
        design.button->setToolTip(QLatin1String(design.tooltip));
        // Empty for the captioned buttons, where Qt falls back on the button's text.
        design.button->setAccessibleName(QLatin1String(design.spokenName));
        // Tab reaches them; a click leaves the keyboard on the rows.
        design.button->setFocusPolicy(Qt::TabFocus);
        // Tests the first character, so an empty caption selects the picture-only look with the
        // larger icon.
        if (*design.caption) {
            design.button->setText(QLatin1String(design.caption));
            design.button->setIconSize({16, 16});
            design.button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        } else {
            design.button->setIconSize({28, 28});
            design.button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
    // Only the day steps are handled by the view itself. The other buttons are connected straight
    // to signals, which the main window answers.
    connect(cmdPrevious, &QToolButton::clicked, this, &frmDisplayDay::previousDay);
    connect(cmdNext, &QToolButton::clicked, this, &frmDisplayDay::nextDay);
    connect(cmdMonth, &QToolButton::clicked, this, &frmDisplayDay::monthRequested);
    connect(cmdFile, &QToolButton::clicked, this, &frmDisplayDay::fileRequested);
    connect(cmdPrint, &QToolButton::clicked, this, &frmDisplayDay::printRequested);
    connect(Command1, &QToolButton::clicked, this, &frmDisplayDay::searchRequested);
    connect(cmdHelp, &QToolButton::clicked, this, &frmDisplayDay::helpRequested);
    connect(cmdWeekAtaGlance, &QToolButton::clicked, this, &frmDisplayDay::weekRequested);

    // Covers the same area as the button band and is created after the buttons, so it lies over
    // them once shown. The explicit hide keeps it hidden when the view itself is shown.
    lblQuilldayLabel = named<QLabel>(this, QStringLiteral("lblQuilldayLabel"));
    place(lblQuilldayLabel, 5905, 0, 5500, 615);
    lblQuilldayLabel->setFont(designFont(QStringLiteral("Arial"), 12, true));
    lblQuilldayLabel->setAlignment(Qt::AlignCenter);
    lblQuilldayLabel->hide();

    // Access keys of the picture-only buttons.
    const struct {
        const char* name;
        Qt::Key key;
        QToolButton* target;
    } shortcuts[] = {{"cmdDummyWeek", Qt::Key_W, cmdWeekAtaGlance},
                     {"cmdDummyHelp", Qt::Key_H, cmdHelp},
                     {"cmdDummyFile", Qt::Key_F, cmdFile},
                     {"cmdDummyPrint", Qt::Key_P, cmdPrint}};
    for (const auto& s : shortcuts) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | s.key), this);
        shortcut->setObjectName(QLatin1String(s.name));
        // Goes through click(), so the key does what the mouse does and has no effect while the
        // button is disabled.
        connect(shortcut, &QShortcut::activated, s.target, &QToolButton::click);
    }

    // The keys desktop programs give help, quitting (asked first, as Esc
    // is), printing and finding; none is a typed time or row number. Named
    // outright: not every desktop theme binds a quit key.
    const struct {
        QKeyCombination key;
        // Signals are ordinary member functions in Qt, so the table can hold them and the loop can
        // connect one signal to another.
        void (frmDisplayDay::*request)();
    } desktopKeys[] = {{Qt::Key_F1, &frmDisplayDay::helpRequested},
                       {Qt::CTRL | Qt::Key_Q, &frmDisplayDay::quitRequested},
                       {Qt::CTRL | Qt::Key_P, &frmDisplayDay::printRequested},
                       {Qt::CTRL | Qt::Key_F, &frmDisplayDay::searchRequested}};
    for (const auto& k : desktopKeys)
        connect(new QShortcut(QKeySequence(k.key), this), &QShortcut::activated, this, k.request);
}

}  // namespace qd::dayview
