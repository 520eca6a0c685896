/*
 * Lets the user list, add and delete yearly special days in the open calendar file. load() reads
 * the file into listed_ and writes one line of List1 per row in the same order, so a line number
 * can serve as an index into listed_. Adding and deleting run inside writeEntry, with the database
 * fetched at that moment. A completed change is followed first by a reload and then by
 * specialDaysChanged, so whoever listens finds the new days already in place.
 */
#include "calendar/frmSpecialDays.h"

#include "calendar/CalendarWrite.h"
#include "calendar/SpecialDayTable.h"
#include "calendar/StoreRefusal.h"
#include "platform/Services.h"
#include "shared/CancelKey.h"
#include "shared/CharacterLimit.h"
#include "shared/Format.h"
#include "shared/HighlightedLine.h"
#include "shared/Pictures.h"
#include "shared/ProgramVariables.h"
#include "shared/SingleWindow.h"
#include "shared/Twips.h"
#include "shared/WidgetLook.h"
#include "store/Queries.h"
#include "store/Recordset.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

namespace qd::calendar {
namespace {

// open() asks this for an existing editor before it builds one, so a second request reuses the
// first window.
SingleWindow<frmSpecialDays> openEditor;

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// Special days carry no year, so 29 February is accepted while 30 February and 31 April are
// refused. Only the upper limit is tested: callers must pass a month from 1 to 12 and a day of at
// least 1.
bool dayExistsInMonth(int month, int day)
{
    if (month == 2)
        return day <= 29;  // named only in leap years
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return day <= 30;
    return true;
}

// Both numbers are padded to two digits so the names line up: month 3, day 7 begins with "03/07".
// deleteSpecialDay shows this same text when it asks for confirmation.
QString listLine(const store::SpecialDay& row)
{
    return Format(row.Month, u"00/") + Format(row.Day, u"00    ") + row.Text;
}

// A check of the new special day that failed: the user is told, and the
// focus goes where the answer is to be given.
void refuse(const QString& text, const QString& title, QWidget* answer)
{
    platform::dialogs().message(text, title, platform::Buttons::OK);
    answer->setFocus();
}

}  // namespace

frmSpecialDays* frmSpecialDays::open(QWidget* owner, store::OpenCalendar source)
{
    // An editor already open keeps the source_ it was built with and is read again through that;
    // the source passed in serves only a new window.
    if (frmSpecialDays* open = openEditor.open()) {
        if (!open->load()) {
            open->close();
            return nullptr;
        }
        platform::bringToFront(*open);
        return open;
    }
    auto* window = new frmSpecialDays(owner, std::move(source));
    // Loading comes before showing, so a calendar that cannot be read puts no empty window on the
    // screen. close() also frees the window, because the constructor sets WA_DeleteOnClose.
    if (!window->load()) {
        window->close();
        return nullptr;
    }
    centreOnScreen(window);
    window->show();
    // Held only after a successful load, so a failed opening leaves nothing behind for the next
    // call to find.
    return openEditor.hold(window);
}

frmSpecialDays::frmSpecialDays(QWidget* owner, store::OpenCalendar source)
    : QWidget(owner, Qt::Window), source_(std::move(source))
{
    setObjectName(QStringLiteral("frmSpecialDays"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Special Days"));
    setWindowIcon(pictures::computerIcon());
    setFixedSize(pxSize(9480, 4260));

    List1 = named<QListWidget>(this, QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Special days"));
    place(List1, 120, 120, 4335, 3135);

    cmdDelete = dialogButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete highlighted special day"));
    place(cmdDelete, 120, 3390, 2100, 735);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSpecialDays::deleteSpecialDay);

    cmdClose = dialogButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close this window"));
    place(cmdClose, 2355, 3390, 2100, 735);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    buildAddFrame();
    // This has to follow buildAddFrame(), which creates the last four widgets named here.
    qd::setTabOrder({List1, cmdDelete, cmdClose, lstMonth, lstDay, txtText, cmdAdd});
    makeCancelButton(this, cmdClose);
    // Adding is what the window is mostly opened for.
    lstMonth->setFocus();
}

void frmSpecialDays::buildAddFrame()
{
    Frame1 = named<QGroupBox>(this, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Add Special Day"));
    place(Frame1, 4620, 60, 4740, 4065);

    Frame2 = named<QGroupBox>(Frame1, QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Month of the year"));
    place(Frame2, 120, 300, 2400, 2175);
    lstMonth = named<QListWidget>(Frame2, QStringLiteral("lstMonth"));
    lstMonth->setAccessibleName(Frame2->title());
    for (const char* month : MonthNames)
        lstMonth->addItem(QLatin1String(month));
    place(lstMonth, 120, 270, 2160, 1785);

    Frame3 = named<QGroupBox>(Frame1, QStringLiteral("Frame3"));
    Frame3->setTitle(QStringLiteral("Day of the month"));
    place(Frame3, 2640, 300, 1980, 2175);
    lstDay = named<QListWidget>(Frame3, QStringLiteral("lstDay"));
    lstDay->setAccessibleName(Frame3->title());
    for (int day = 1; day <= 31; ++day)
        lstDay->addItem(QString::number(day));
    place(lstDay, 120, 270, 1740, 1785);

    Label1 = named<QLabel>(Frame1, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Name of the Special Day"));
    place(Label1, 120, 2580, 4500, 255);

    txtText = named<QLineEdit>(Frame1, QStringLiteral("txtText"));
    // Length is left to this validator; addSpecialDay itself tests only for an empty name.
    // QLineEdit emits returnPressed only when its validator accepts the text, so Enter respects
    // the limit too.
    txtText->setValidator(new CharacterLimit(store::TitleLimit, txtText));
    place(txtText, 120, 2850, 4500, 345);
    // Enter in the name adds the day, as the button does.
    connect(txtText, &QLineEdit::returnPressed, this, &frmSpecialDays::addSpecialDay);

    cmdAdd = dialogButton(Frame1, QStringLiteral("cmdAdd"), QStringLiteral("&Add this Special Day"));
    place(cmdAdd, 1200, 3360, 2340, 495);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSpecialDays::addSpecialDay);
}

bool frmSpecialDays::load()
{
    // The database is asked for at each load instead of being stored, since a calendar open
    // earlier may be gone by now. This return gives no message; a failed read does.
    store::Database* db = source_.get();
    if (!db)
        return false;
    // listed_ is assigned only when the read succeeds. After a failure the old rows and the old
    // lines both remain and still match each other.
    if (!tryOrTell([&] { listed_ = loadSpecialDays(*db); },
                   QStringLiteral("The special days could not be read from the calendar file:\n"),
                   QStringLiteral("Cannot read database")))
        return false;
    List1->clear();
    for (const store::SpecialDay& row : listed_)
        List1->addItem(listLine(row));
    return true;
}

// Throws instead of returning null, so that when it is called inside a writeEntry lambda, a
// missing calendar is handled in the same way as a failed write.
store::Database& frmSpecialDays::calendarToWrite() const
{
    store::Database* db = source_.get();
    if (!db)
        throw store::StoreError(QStringLiteral("no calendar is open"));
    return *db;
}

// A window that cannot show the file's current rows closes instead of keeping stale ones. Qt
// defers the deletion to the event loop, so callers may still emit a signal after this returns.
void frmSpecialDays::reloadOrClose()
{
    if (!load())
        close();
}

void frmSpecialDays::addSpecialDay()
{
    // Refused as soon as SpecialDayLast reaches SpecialDayCapacity - 1. It is tested first, before
    // any input is asked for, and the focus goes to List1, where a deletion can make room.
    if (vars().SpecialDayLast > ProgramVariables::SpecialDayCapacity - 2) {
        refuse(QStringLiteral("Maximum of 50 special days"), QStringLiteral("No more room"), List1);
        return;
    }
    const std::optional<int> month = highlightedLine(lstMonth);
    if (!month) {
        refuse(QStringLiteral("Please click on a month"), QStringLiteral("No month selected"), lstMonth);
        return;
    }
    const std::optional<int> day = highlightedLine(lstDay);
    if (!day) {
        refuse(QStringLiteral("Please click on a day"), QStringLiteral("No day selected"), lstDay);
        return;
    }
    if (txtText->text().isEmpty()) {
        refuse(QStringLiteral("Please type a name for the Special Day"), QStringLiteral("No name entered"), txtText);
        return;
    }
    const store::SpecialDay added{0, *month + 1, *day + 1, txtText->text()};
    if (!dayExistsInMonth(added.Month, added.Day)) {
        refuse(QStringLiteral("Select another day"), QStringLiteral("No such day in this month"), lstDay);
        return;
    }
    // On false the method returns before the fields are cleared, which keeps the promise made in
    // the message that the typed text stays.
    const bool stored = writeEntry(
        [&] {
            // Opened inside the lambda, so a failure to open is caught along with a failure to
            // store. The row is filled through what addNew() returns before update() is called.
            store::Recordset<store::SpecialDay> Data1(calendarToWrite(), store::queries::specialDaysInCalendarOrder());
            Data1.addNew() = added;
            Data1.update();
        },
        QStringLiteral("The special day was not added; what you typed stays in this window."));
    if (!stored)
        return;
    // Ready for the next one, as a freshly opened window.
    lstMonth->clearSelection();
    lstDay->clearSelection();
    txtText->clear();
    lstMonth->setFocus();
    reloadOrClose();
    emit specialDaysChanged();
}

void frmSpecialDays::deleteSpecialDay()
{
    const std::optional<int> line = highlightedLine(List1);
    if (!line) {
        platform::dialogs().message(QStringLiteral("Highlight an entry to delete"), QStringLiteral("Nothing to delete"),
                                    platform::Buttons::OK);
        return;
    }
    // The entry's own line is the message and the question is the title. Any answer but Yes leaves
    // the file untouched.
    if (platform::dialogs().message(List1->item(*line)->text(), QStringLiteral("Are you sure you want to delete this?"),
                                    platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    // By its rowid: two special days on one date, or two alike, are told
    // apart only so.
    const std::int64_t rowid = listed_[std::size_t(*line)].rowid;
    writeEntry(
        [&] {
            store::Recordset<store::SpecialDay> Data1(calendarToWrite(), store::queries::specialDaysInCalendarOrder());
            // The row is searched for afresh because it may have been removed since the list was
            // loaded. Throwing here ensures that deleteCurrent() runs only on the row that was
            // found.
            if (!Data1.findFirst([rowid](const store::SpecialDay& row) { return row.rowid == rowid; }))
                throw store::StoreError(QStringLiteral("the special day is no longer in the calendar file"),
                                        store::StoreError::Kind::ChangedElsewhere);
            Data1.deleteCurrent();
        },
        QStringLiteral("The list now shows the special days as the calendar file holds them."));
    // Read again after a refusal too: the file changed under the list.
    reloadOrClose();
    // Sent whether or not the deletion succeeded, since the reload may have brought in other
    // changes as well.
    emit specialDaysChanged();
}

}  // namespace qd::calendar
