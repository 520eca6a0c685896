// The main window: it holds the day view and asks before the user quits.
#pragma once

#include "printing/frmPrintRange.h"
#include "shared/Date.h"
#include "startup/HandOverListener.h"

#include <QMainWindow>

#include <memory>

namespace qd::dayview {
class frmDisplayDay;
}
namespace qd::store {
class Database;
class SettingsHolder;
}

namespace qd::startup {

class SyncRunner;

class mdiStart : public QMainWindow {
    Q_OBJECT
public:
    // Creates the main window on `calendar` (the file at vars().DatabasePath,
    // already open), loads the day view into it and shows it. Deleted when
    // closed. It keeps `handOver`, which answers later starts on the
    // calendar, for as long as it keeps the calendar.
    static mdiStart* open(std::unique_ptr<store::Database> calendar,
                          std::unique_ptr<HandOverListener> handOver = nullptr);
    // The main window on screen, or null.
    static mdiStart* instance();

    // Closes the window from code: no quit question (another start-up follows).
    void closeWithoutAsking();
    // Ends the program after the caller has asked: the secondary windows
    // close first, then this window.
    void quitProgram();
    // The user started Quillday again on the open calendar, looking for this
    // program: its main window and the dialog it waits in, if any, come to
    // the front. Also before the main window is up.
    static void comeForward();

    // The open calendar, shared by every window while this one is open.
    store::Database& database();

    dayview::frmDisplayDay* dayView() const { return dayView_; }

    // The week view of `day` over this window; its go-to shows the day and
    // the entry picked there.
    void openWeekView(Date day);
    // The special days editor over this window; each change names the days
    // anew in the title and the week view.
    void openSpecialDays();
    // Opens the range print (without waiting) preset to the days `first`
    // through `last` and to `kinds`; it prints from the open calendar.
    void openRangePrint(Date first, Date last, printing::RangeKinds kinds = printing::RangeKinds::Both);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    mdiStart();
    ~mdiStart() override;
    // The day view on vars().DisplayDate; it stays for the window's life.
    void loadDayView();
    void connectDayView();
    // Out of the task bar (when minimised) to the front, with the keyboard.
    void bringToFrontRestored();
    void printDay();
    // The week view's print: the range print preset with its week and kind of entries.
    void printWeek(Date monday, Date sunday, bool appointments);
    void offerAnotherCalendar(const QString& reason);
    // The file window over this one; the day is read again after an archive.
    void openFileWindow();
    // Every window closes and the start-up runs on the calendar at `path`.
    void switchCalendar(const QString& path);
    // The special days changed: the title and the open week view name the days again.
    void nameDaysAnew();

    std::unique_ptr<store::Database> db_;
    // Declared after db_: it stops listening before the calendar's lock is
    // let go, so it never closes the socket of a program that claims the
    // calendar next.
    std::unique_ptr<HandOverListener> handOver_;
    // The settings row of the open calendar, for every window that shows or changes it.
    std::unique_ptr<store::SettingsHolder> settings_;

    dayview::frmDisplayDay* dayView_ = nullptr;
    // The calendar's sync with its server, while the calendar is open.
    SyncRunner* sync_ = nullptr;
    bool closingFromCode_ = false;
};

}  // namespace qd::startup
