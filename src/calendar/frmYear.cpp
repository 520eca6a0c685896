/*
 * Shows the twelve months of one year as clickable labels and opens the month view for the one
 * chosen, by a click or by typed letters. The year lives in vars().YearViewYear; stepYear()
 * changes it and load() redraws the heading and the marks from it. Both ways of choosing end in
 * chooseMonth(), which stores the first of that month, closes this window and opens frmMonth on
 * the same source. load() also empties the typed letters, so a half-typed name does not carry over
 * to another year.
 */
#include "calendar/frmYear.h"

#include "calendar/EntryMarks.h"
#include "calendar/MonthGrid.h"
#include "calendar/NavigationButton.h"
#include "calendar/SingleView.h"
#include "calendar/TypedMonth.h"
#include "calendar/frmMonth.h"
#include "shared/ClickableLabel.h"
#include "shared/Colours.h"
#include "shared/Format.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/Twips.h"
#include "shared/TypedKeys.h"
#include "shared/WidgetLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

namespace qd::calendar {
namespace {

SingleWindow<frmYear> current;

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

}  // namespace

frmYear* frmYear::open(store::OpenCalendar source)
{
    return openSingleView(current, std::move(source));
}

// Runs the whole of load(), so letters typed so far are dropped as well.
void frmYear::redrawOpen()
{
    if (frmYear* open = current.open())
        open->load();
}

frmYear::frmYear(store::OpenCalendar source) : source_(std::move(source))
{
    setObjectName(QStringLiteral("frmYear"));
    setWindowIcon(pictures::computerIcon());
    setFixedSize(pxSize(5880, 3525));
    // Without tracking, Qt reports mouse moves only while a button is held, and the hover
    // highlight would not follow the pointer.
    setMouseTracking(true);
    // The window takes the typed month letters; Tab leads on to the buttons.
    setFocusPolicy(Qt::StrongFocus);
    // Must come before load(), which writes to lblYear and the month labels.
    buildControls();
    load();
}

void frmYear::buildControls()
{
    lblYear = named<QLabel>(this, QStringLiteral("lblYear"));
    lblYear->setFont(designFont(QStringLiteral("Arial"), 18, true));
    lblYear->setAlignment(Qt::AlignCenter);
    place(lblYear, 1440, 120, 3000, 525);

    const QFont monthFont = designFont(QStringLiteral("MS Sans Serif"), 13.5);
    for (int m = 1; m <= 12; ++m) {
        auto* label = named<ClickableLabel>(this, indexedName("lblMonth", m));
        // Three months to a row, counted from 0. August (8) gives row 7 / 3 = 2 and column 7 % 3 =
        // 1, so it stands at 240 + 1912 = 2152 across and 900 + 1200 = 2100 down.
        const int row = (m - 1) / 3;
        const int column = (m - 1) % 3;
        place(label, 240 + 1912 * column, 900 + 600 * row, 1575, 495);
        label->setText(QLatin1String(MonthNames[m - 1]));
        label->setFont(monthFont);
        label->setAlignment(Qt::AlignCenter);
        setSingleBorder(label);
        setBackColour(label, colours::vbBlue);
        label->setCursor(Qt::PointingHandCursor);
        label->setMouseTracking(true);
        label->setToolTip(QStringLiteral("Click to display this month"));
        connect(label, &ClickableLabel::clicked, this, [this, m] { chooseMonth(m); });
        connect(label, &ClickableLabel::mouseMoved, this, [this, label] { hover_.moveTo(label); });
        lblMonth[std::size_t(m - 1)] = label;
    }

    // `button` is a reference to the member pointer, so assigning it in the loop sets cmdBack or
    // cmdFwd even though the table is const.
    const struct {
        QToolButton*& button;
        const char* name;
        const char* caption;
        const char* tooltip;
        QIcon picture;
        int left;
        int step;
    } designs[] = {
        {cmdBack, "cmdBack", "pre&v yr.", "Previous year", pictures::previousDay(), 240, -1},
        {cmdFwd, "cmdFwd", "ne&xt yr.", "Next Year", pictures::nextDay(), 4545, 1},
    };
    for (const auto& design : designs) {
        design.button = navigationButton(this, QLatin1String(design.name), QLatin1String(design.caption),
                                         QLatin1String(design.tooltip), design.picture, colours::vbRed);
        place(design.button, design.left, 60, 1095, 615);
        // The step is copied into the lambda because the table is local and gone by the time a
        // button is clicked.
        connect(design.button, &QToolButton::clicked, this, [this, step = design.step] { stepYear(step); });
    }
    qd::setTabOrder({cmdBack, cmdFwd});

    cmdEsc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cmdEsc->setObjectName(QStringLiteral("cmdEsc"));
    connect(cmdEsc, &QShortcut::activated, this, &QWidget::close);
}

void frmYear::load()
{
    TypedKeys::instance().clear();
    const int year = vars().YearViewYear;
    setWindowTitle(QString::number(year) + QStringLiteral("   Quillday"));
    lblYear->setText(QString::number(year));
    hover_.moveTo(nullptr);
    const std::array<bool, 12> marked = monthsToMark(source_, year);
    for (std::size_t m = 0; m < lblMonth.size(); ++m) {
        // The same labels serve every year, so a month without entries must be unmarked explicitly
        // or it would keep the mark of the year shown before.
        if (marked[m])
            markCell(lblMonth[m]);
        else
            unmarkCell(lblMonth[m]);
    }
}

void frmYear::stepYear(int step)
{
    // Tested before it is stored: a step past the first or last calendar year changes nothing,
    // neither vars() nor the window.
    const int year = vars().YearViewYear + step;
    if (year < FirstCalendarDay.year() || year > LastCalendarDay.year())
        return;
    vars().YearViewYear = Integer(year);
    load();
}

void frmYear::chooseMonth(int month)
{
    // Set before frmMonth::open(), which is given only the source and no month.
    vars().MonthViewMonth = Date::fromYmd(vars().YearViewYear, unsigned(month), 1);
    // close() does not destroy the window on the spot, since Qt defers such deletion, so source_
    // can still be passed on in the next line.
    close();
    frmMonth::open(source_);
}

void frmYear::keyPressEvent(QKeyEvent* event)
{
    const QChar typed = TypedKeys::typedCharacter(*event);
    // Keys that are not month letters go to the base class, which keeps their normal handling, and
    // leave the letters typed so far alone.
    if (!isMonthLetter(typed)) {
        QWidget::keyPressEvent(event);
        return;
    }
    TypedKeys& keys = TypedKeys::instance();
    keys.addDigit(typed);
    // There are three outcomes: a month is recognised and opened, more letters are needed and
    // these are kept, or nothing can match and typing starts over. Upper case makes the match
    // independent of how the letters were typed.
    const TypedMonth asked = typedMonth(vars().TypedDigits.toUpper());
    if (asked.month != 0)
        chooseMonth(asked.month);
    else if (!asked.waitForMore)
        keys.clear();
}

void frmYear::mouseMoveEvent(QMouseEvent* event)
{
    // Labels keep their own moves, so this is a move over the background.
    hover_.moveTo(nullptr);
    QWidget::mouseMoveEvent(event);
}

}  // namespace qd::calendar
